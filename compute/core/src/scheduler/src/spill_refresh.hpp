#pragma once

// After a pass moved, grew, shrank or dropped spilled arrays, the formulas
// reading the areas concerned collect their references again and are
// evaluated again; a cascade of such refreshes stops after five.

#include <vector>

#include "compute/core/src/scheduler/src/evaluate_affected.hpp"

namespace zem::core::scheduler {

inline constexpr unsigned kMaxSpillRefreshDepth = 4;

struct RecalcDelta {
  std::vector<domain::ChangedCell> changed;
  std::vector<domain::ProjectionChange> projections;
  std::vector<domain::RecalcCellError> errors;
};

// `changes` are the projections before and after of the anchors the pass
// evaluated; callers pass depth 0.
RecalcDelta refresh_range_dependencies(RecalcState& state, mirror::DocMirror& mirror,
                                       std::span<const ProjectionDelta> changes, Deadline deadline, unsigned depth,
                                       PassCaches& caches);

}  // namespace zem::core::scheduler
