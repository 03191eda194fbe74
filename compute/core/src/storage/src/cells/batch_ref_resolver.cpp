#include "compute/core/src/storage/src/cells/batch_ref_resolver.hpp"

#include "compute/core/src/mirror/src/grid_lookup.hpp"

namespace zem::core::store {

std::optional<parser::CellAddress> BatchRefResolver::cell_address(cell::CellId cell) const {
  if (const auto* entry = placed_.find(cell)) return entry->value;
  std::optional<cell::SheetId> sheet = mirror_.sheet_of_cell(cell);
  if (!sheet) return std::nullopt;
  std::optional<mirror::CellPosition> at = mirror_.position_of(*sheet, cell);
  if (!at) return std::nullopt;
  return parser::CellAddress{*sheet, at->row, at->col};
}

std::optional<std::string> BatchRefResolver::sheet_name(cell::SheetId sheet) const {
  std::optional<std::string_view> name = mirror::sheet_name(mirror_, sheet);
  return name ? std::optional<std::string>(*name) : std::nullopt;
}

}  // namespace zem::core::store
