#include "compute/core/src/storage/src/render/cell_look.hpp"

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-formats/src/value_display.hpp"
#include "compute/core/src/storage/src/formats/format_resolution.hpp"
#include "compute/core/src/storage/src/formats/table_style_layer.hpp"

namespace zem::core::store {

const doc::GridIndex* sheet_grid(const EngineState& state, cell::SheetId sheet) {
  auto it = state.grid_indexes.find(sheet);
  return it == state.grid_indexes.end() ? nullptr : &it->second;
}

std::optional<domain::CellFormat> table_layer(const EngineState& state, cell::SheetId sheet, std::uint32_t row,
                                              std::uint32_t col) {
  return table_style_at(state.mirror.tables, sheet, row, col);
}

domain::CellFormat resolved_cell_format(const EngineState& state, cell::SheetId sheet, cell::CellId cell,
                                        std::uint32_t row, std::uint32_t col) {
  return resolve_cell_format(*state.document.doc, state.document.roots, sheet, doc::id_hex(cell.value), row, col,
                             table_layer(state, sheet, row, col), sheet_grid(state, sheet));
}

void borrow_number_format(const EngineState& state, cell::CellId cell, domain::CellFormat& format) {
  if (format.numberFormat && *format.numberFormat != "General") return;
  auto borrowed = resolve_display_format(
      cell, state.mirror, *state.document.doc, state.document.roots,
      [&](cell::SheetId sheet, std::uint32_t row, std::uint32_t col) { return table_layer(state, sheet, row, col); },
      [&](cell::SheetId sheet) { return sheet_grid(state, sheet); });
  if (borrowed) format.numberFormat = std::move(*borrowed);
}

std::string shown_text(const value::CellValue& value, const domain::CellFormat& format,
                       const formats::LocaleInfo& culture) {
  return formats::format_value(value, format.numberFormat ? *format.numberFormat : "General", culture).text;
}

std::string cell_display_text(const EngineState& state, const RenderState& render, const value::CellValue& value,
                              cell::SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const std::optional<cell::CellId> cell = state.mirror.cell_id_at(sheet, row, col);
  domain::CellFormat format = resolved_cell_format(state, sheet, cell.value_or(cell::CellId(0)), row, col);
  if (cell) borrow_number_format(state, *cell, format);
  return shown_text(value, format, *render.culture);
}

}  // namespace zem::core::store
