#pragma once

// The acyclic levels of a full pass, in order, against the deadline: data
// tables settled first, runs of filled-down aggregates answered once at the
// first level that holds one of them, every other cell evaluated by level.

#include <vector>

#include "compute/core/src/scheduler/src/level_steps.hpp"

namespace zem::core::scheduler {

using Levels = std::vector<std::vector<CellId>>;

LevelOutput evaluate_levels(RecalcState& state, mirror::DocMirror& mirror, Levels levels, Deadline deadline,
                            PassCaches& caches, domain::RecalcMetrics& metrics);

}  // namespace zem::core::scheduler
