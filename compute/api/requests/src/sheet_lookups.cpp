#include "compute/api/requests/src/sheet_lookups.hpp"

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/formats/format_resolution.hpp"
#include "compute/core/src/storage/src/formats/table_style_layer.hpp"

namespace zem::requests {
namespace {

using core::store::EngineState;
using cell::SheetId;

}  // namespace

const doc::GridIndex* cached_grid_index(const EngineState& state, SheetId sheet) {
  auto found = state.grid_indexes.find(sheet);
  return found == state.grid_indexes.end() ? nullptr : &found->second;
}

namespace {

bool is_general(const std::optional<std::string>& code) { return !code || *code == "General"; }

}  // namespace

std::string display_format_code(const EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const auto& doc = *state.document.doc;
  const auto& roots = state.document.roots;
  auto table_style = [&state](SheetId s, std::uint32_t r, std::uint32_t c) {
    return core::store::table_style_at(state.mirror.tables, s, r, c);
  };
  const doc::GridIndex* grid = cached_grid_index(state, sheet);
  const auto cell = state.mirror.cell_id_at(sheet, row, col);
  const std::optional<domain::CellFormat> table_layer = table_style(sheet, row, col);
  const domain::CellFormat format =
      cell ? core::store::resolve_cell_format(doc, roots, sheet, doc::id_hex(cell->value), row, col, table_layer, grid)
           : core::store::resolve_cell_format_explicit(doc, roots, sheet, row, col, table_layer, {}, grid);
  std::optional<std::string> code = format.numberFormat;
  if (cell && is_general(code)) {
    auto grids = [&state](SheetId s) { return cached_grid_index(state, s); };
    if (auto lent = core::store::resolve_display_format(*cell, state.mirror, doc, roots, table_style, grids))
      code = std::move(lent);
  }
  return code.value_or("General");
}

}  // namespace zem::requests
