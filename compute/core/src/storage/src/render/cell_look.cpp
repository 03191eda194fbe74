#include "compute/core/src/storage/src/render/cell_look.hpp"

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-formats/src/value_display.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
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

SheetFormats::SheetFormats(const EngineState& state, cell::SheetId sheet)
    : state_(state), sheet_(sheet), grid_(sheet_grid(state, sheet)) {}

domain::CellFormat SheetFormats::axis_format(std::uint32_t row, std::uint32_t col) {
  const ydoc::Doc& doc = *state_.document.doc;
  auto col_format = cols_.find(col);
  if (col_format == cols_.end())
    col_format = cols_.emplace(col, read_col_format(doc, state_.document.roots, sheet_, col, grid_)).first;
  auto row_format = rows_.find(row);
  if (row_format == rows_.end())
    row_format = rows_.emplace(row, read_row_format(doc, state_.document.roots, sheet_, row, grid_)).first;
  domain::CellFormat format = default_cell_format();
  if (col_format->second) format = merge_cell_format(format, *col_format->second);
  if (row_format->second) format = merge_cell_format(format, *row_format->second);
  return format;
}

domain::CellFormat SheetFormats::cell_format(cell::CellId cell, std::uint32_t row, std::uint32_t col) {
  domain::CellFormat format = axis_format(row, col);
  if (auto table = table_layer(state_, sheet_, row, col)) format = merge_cell_format(format, *table);
  if (auto own = read_cell_own_format(*state_.document.doc, state_.document.roots, sheet_, doc::id_hex(cell.value)))
    format = merge_cell_format(format, *own);
  return format;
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
