#pragma once

// Whole-workbook and incremental recalculation: every formula cell the graph
// knows, or the dependents of changed cells, evaluated in dependency order,
// with circular references handed to the circular pass.

#include <cstdint>
#include <optional>
#include <span>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::scheduler {

// Settings for one full pass; those given replace the state's calculation
// settings for the pass only.
struct RecalcOptions {
  std::optional<bool> iterative;
  std::optional<std::uint32_t> max_iterations;
  std::optional<double> max_change;
};

// Registers again every formula whose registration failed, then evaluates
// every formula cell within the state's budget: cells the deadline leaves
// hold #CALC! and the result says timedOut.
domain::RecalcResult full_recalc(RecalcState& state, mirror::DocMirror& mirror, const RecalcOptions& options = {});

// The cells that depend on `changed` (in edit order, repeats allowed), and the
// volatile cells; values entered into `changed` are reported too. Runs
// without a time limit.
domain::RecalcResult recalc_dependents(RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> changed);

}  // namespace zem::core::scheduler
