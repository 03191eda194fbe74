#pragma once

// The checks that run before a mutation writes anything.

#include <expected>
#include <span>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/batch_cell_writes.hpp"
#include "compute/core/src/storage/src/mutations/storage_mutation.hpp"

namespace zem::core::store {

// Only the end is held against the sheet's bounds, which it may reach.
std::expected<void, ComputeError> check_range(const CellRange& range);
// The first position that an earlier edit of the batch already names.
std::expected<void, ComputeError> check_no_duplicate_positions(std::span<const PositionEdit> edits);

}  // namespace zem::core::store
