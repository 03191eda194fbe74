#pragma once

// The cells of a circular group evaluated in a given order: once each, or
// again and again, each cell seeing the values stored before it, until the
// values settle, stagnate, the iteration limit is reached or half the
// pass budget is spent.

#include <cstdint>
#include <span>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

struct CycleRunResult {
  double max_delta = 0;        // the largest numeric change of the last pass
  std::uint32_t iterations = 0;
  bool converged = false;
};

void evaluate_cycle_once(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> cells);
CycleRunResult iterate_cycle(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> cells);

}  // namespace zem::core::scheduler
