#pragma once

// The working core of a recalculation pass: the affected formula cells are
// answered in bulk where runs of aggregates allow, then evaluated level by
// level in dependency order, with the deadline tested before each level.

#include <span>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/level_steps.hpp"

namespace zem::core::scheduler {

struct AffectedOutput {
  LevelOutput out;                 // changed cells, projection changes, errors, spill outcomes
  std::vector<CellId> circular;    // left to the circular pass
};

AffectedOutput evaluate_affected(RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> affected,
                                 Deadline deadline, PassCaches& caches, domain::RecalcMetrics& metrics);

}  // namespace zem::core::scheduler
