#pragma once

// The pass that runs when the cells to recalculate hold circular
// references: the circular cells are ordered by their references among
// themselves and by position, started from 0 where they hold nothing,
// evaluated once or iteratively, and then every other formula cell is
// recalculated by levels.

#include <span>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/level_steps.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::scheduler {

domain::RecalcResult recalc_with_cycles(RecalcState& state, mirror::DocMirror& mirror,
                                        std::span<const CellId> circular, Deadline deadline);

}  // namespace zem::core::scheduler
