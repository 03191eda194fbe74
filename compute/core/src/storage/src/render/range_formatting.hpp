#pragma once

// Setting and clearing the formats of rectangles of one sheet. A rectangle of
// more than bulk_format_threshold cells formats only the cells that already
// have an identity and reports one property change for the whole rectangle.

#include <cstdint>
#include <expected>
#include <span>
#include <utility>
#include <vector>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/cell_format.hpp"
#include "domain-types/src/mutation_result.hpp"
#include "domain-types/src/sheet_range.hpp"

namespace zem::core::store {

inline constexpr std::uint64_t bulk_format_threshold = 100'000;

struct TouchedCell {
  cell::CellId cell;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const TouchedCell&, const TouchedCell&) = default;
};

// The cells written, over all ranges in order (a cell in two ranges twice),
// and the property changes. Fails, writing nothing, for a sheet without a grid
// index or a range that holds cells beyond the sheet's last row or column.
using RangeFormatOutcome = std::pair<std::vector<TouchedCell>, domain::MutationResult>;

// Ranges are inclusive; one whose end lies before its start holds no cell.
std::expected<RangeFormatOutcome, ComputeError> set_format_for_ranges(EngineState& state, cell::SheetId sheet,
                                                                      std::span<const domain::SheetRange> ranges,
                                                                      const domain::CellFormat& patch);
std::expected<RangeFormatOutcome, ComputeError> clear_format_for_ranges(EngineState& state, cell::SheetId sheet,
                                                                        std::span<const domain::SheetRange> ranges);

// Every cell of the grid that has an identity inside the rectangle (both ends
// included), in the grid's own order.
std::vector<TouchedCell> cells_in_rect(const doc::GridIndex& grid, std::uint32_t start_row, std::uint32_t end_row,
                                       std::uint32_t start_col, std::uint32_t end_col);

}  // namespace zem::core::store
