#include "compute/core/src/storage/src/structure/grid_position_lookup.hpp"

#include "compute/core/src/mirror/src/grid_lookup.hpp"

namespace zem::core::store {

std::optional<parser::CellAddress> GridPositionLookup::cell_address(cell::CellId cell) const {
  // Registration gives empty referenced positions identities in the mirror
  // alone; the grid indexes know the document's empty cells.
  if (std::optional<mirror::CellRef> held = state_.mirror.find_cell(cell))
    if (auto at = held->sheet->position_of(held->slot)) return parser::CellAddress{held->sheet->id, at->row, at->col};
  for (const auto& [sheet, grid] : state_.grid_indexes)
    if (auto at = grid.position_of(cell)) return parser::CellAddress{sheet, at->row, at->col};
  return std::nullopt;
}

std::optional<std::uint32_t> GridPositionLookup::row_index(parser::LineId row) const {
  for (const auto& [sheet, grid] : state_.grid_indexes)
    if (auto at = grid.row_position(row)) return at;
  return std::nullopt;
}

std::optional<std::uint32_t> GridPositionLookup::column_index(parser::LineId col) const {
  for (const auto& [sheet, grid] : state_.grid_indexes)
    if (auto at = grid.col_position(col)) return at;
  return std::nullopt;
}

std::optional<std::string> GridPositionLookup::sheet_name(cell::SheetId sheet) const {
  std::optional<std::string_view> name = mirror::sheet_name(state_.mirror, sheet);
  if (!name) return std::nullopt;
  return std::string(*name);
}

}  // namespace zem::core::store
