#pragma once

// The working core of a recalculation pass: the affected formula cells are
// answered in bulk where runs of aggregates allow, then evaluated level by
// level in dependency order, with the deadline tested before each level.

#include <chrono>
#include <span>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/range_store.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "compute/core/src/scheduler/src/write_back.hpp"

namespace zem::core::scheduler {

using Deadline = std::chrono::steady_clock::time_point;

// Levels of this many cells or more are evaluated on the worker pool.
inline constexpr std::size_t kParallelLevelSize = 500;

struct AffectedOutput {
  LevelOutput out;                 // changed cells, projection changes, errors, spill outcomes
  std::vector<CellId> circular;    // left to the circular pass
};

AffectedOutput evaluate_affected(RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> affected,
                                 Deadline deadline, PassCaches& caches, domain::RecalcMetrics& metrics);

}  // namespace zem::core::scheduler
