#pragma once

// The values of every member of a run of filled-down aggregates in one pass
// over their columns, or nothing when the run cannot be answered safely and
// is left to ordinary evaluation.

#include <cstdint>
#include <optional>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/agg_prepass/pattern.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

// Consecutive rows of one column holding equal patterns and wrappers.
struct AggGroup {
  AggPattern pattern;
  AggWrapper wrapper;
  SheetId sheet;
  std::uint32_t col = 0;
  std::uint32_t first_row = 0;
  std::vector<CellId> members;  // row order, from first_row
};

// True when the sheet is unknown, or a row of the range holds a formula cell
// not yet evaluated in the pass.
bool range_has_pending_formula(const RecalcState& state, const mirror::DocMirror& mirror, const FlatSet<CellId>& done,
                               SheetId sheet, std::uint32_t col, std::uint32_t first, std::uint32_t end);

std::optional<std::vector<value::CellValue>> run_agg_prepass(const AggGroup& group, const FlatSet<CellId>& done,
                                                             const RecalcState& state, const mirror::DocMirror& mirror);

}  // namespace zem::core::scheduler
