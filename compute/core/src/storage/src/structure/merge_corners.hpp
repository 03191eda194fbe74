#pragma once

// A merge is held by its corner cells. When a deletion removes a corner
// cell, the merge would fall back to its old positions and cover other
// cells: it shrinks to the lines that remain instead, or goes with them.

#include <optional>
#include <string>
#include <vector>

#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "domain-types/src/structure_change.hpp"

namespace zem::core::store {

struct CutMerge {
  std::string top_left_id;
  std::optional<MergeRect> rect;  // after the change; none when it goes
};

// Before the change: the merges of the sheet with a corner on a deleted line.
std::vector<CutMerge> merges_cut_by(const EngineState& state, cell::SheetId sheet,
                                    const domain::StructureChange& change);

// After the change, in one transaction with origin "user": each cut merge
// held by the cells now at its new corners, with its order, or removed with
// the values it kept. Refreshes the merge cache when anything was written.
void mend_cut_merges(EngineState& state, MergeCache& merges, cell::SheetId sheet, const std::vector<CutMerge>& cut);

}  // namespace zem::core::store
