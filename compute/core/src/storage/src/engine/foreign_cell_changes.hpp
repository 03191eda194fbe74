#pragma once

// Cells changed in the document by someone else (another replica, undo,
// redo) brought back into the engine one by one, then recalculated.

#include <expected>
#include <span>

#include "compute/core/crates/compute-document/src/observe.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::store {

// A change whose cell cannot be read or placed, or whose position the
// document now gives to another cell, is dropped.
std::expected<domain::RecalcResult, ComputeError> apply_cell_changes(EngineState& state,
                                                                     std::span<const doc::CellChange> changes);

}  // namespace zem::core::store
