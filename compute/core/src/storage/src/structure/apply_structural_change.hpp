#pragma once

// The structural-change request as the engine runs it: rows or columns
// inserted or deleted (or cells re-bound), every formula re-registered and
// recalculated, and the reply's records assembled.

#include <expected>
#include <span>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "compute/core/src/storage/src/features/viewport_refresh.hpp"
#include "domain-types/src/mutation_result.hpp"
#include "domain-types/src/structure_change.hpp"

namespace zem::core::store {

// The result holds the recalculation with a record for every cell of the
// sheet's `viewports` (positions after the change) and, for a row or column
// change, one structure entry. The caller finishes the recalculation result
// and builds the viewport patch from it.
//
// Refused before anything changes: an unknown sheet, a deletion past the last
// line, and a sheet holding floating objects, whose reader is not built.
std::expected<domain::MutationResult, ComputeError> apply_structural_change(
    EngineState& state, MergeCache& merges, std::span<const ViewportRegistration> viewports, cell::SheetId sheet,
    const domain::StructureChange& change);

}  // namespace zem::core::store
