#pragma once

// Clearing the cells of a rectangle: by position, keeping or dropping their
// formats, or by identity with the cleared identities reported.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/mutations/storage_mutation.hpp"
#include "domain-types/src/mutation_result.hpp"

namespace zem::core::store {

struct PlacedCellId {
  cell::CellId id;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

// The cells bound in the rectangle, row by row: the grid index's, else the
// document's. Only positions the sheet has lines for are visited, so a
// whole-sheet rectangle costs what the sheet holds.
std::vector<PlacedCellId> cells_in_range(const EngineState& state, cell::SheetId sheet, const CellRange& range);

// Empties the values (and, unless `keep_formats`, the formats) of the cells
// in the rectangle and recalculates.
std::expected<domain::RecalcResult, ComputeError> clear_range_by_position(EngineState& state, cell::SheetId sheet,
                                                                          const CellRange& range, bool keep_formats);

// Clears the rectangle's cells by identity; the data lists their identities.
std::expected<domain::MutationResult, ComputeError> clear_range_returning_ids(EngineState& state, cell::SheetId sheet,
                                                                              const CellRange& range);

}  // namespace zem::core::store
