#pragma once

// Rows and columns of one sheet inserted or deleted by identity, or cells
// bound to new positions; then everything positional is brought in line.

#include <expected>
#include <functional>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "domain-types/src/structure_change.hpp"

namespace zem::core::store {

// Brings the dependency graph in line with the moved cells and recalculates
// what that reaches; its result is the structural change's.
using Reregistration = std::function<std::expected<domain::RecalcResult, ComputeError>()>;

// In order: the sheet's grid index, one document transaction with origin
// "structure" (line order and the cells of deleted lines), the mirror, the
// position-based features, the merge cache, `reregister` and the defined
// names' texts. Nothing is rolled back when `reregister` fails; the names are
// then left as they were. Refuses an unknown sheet and a deletion past the
// last line before changing anything.
std::expected<domain::RecalcResult, ComputeError> insert_delete_rows_cols(EngineState& state, MergeCache& merges,
                                                                          cell::SheetId sheet,
                                                                          const domain::StructureChange& change,
                                                                          const Reregistration& reregister);

}  // namespace zem::core::store
