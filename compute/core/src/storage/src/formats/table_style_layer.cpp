#include "compute/core/src/storage/src/formats/table_style_layer.hpp"

#include <algorithm>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-table/src/table_styles.hpp"
#include "domain-types/src/hex_color_json.hpp"

namespace zem::core::store {

std::optional<domain::CellFormat> table_style_at(std::span<const mirror::TableRecord> tables, cell::SheetId sheet,
                                                 std::uint32_t row, std::uint32_t col) {
  const doc::IdHex sheet_hex = doc::id_hex(sheet.value);
  auto table = std::find_if(tables.begin(), tables.end(), [&](const mirror::TableRecord& t) {
    return t.sheetId == sheet_hex.view() && t.range.startRow <= row && row <= t.range.endRow &&
           t.range.startCol <= col && col <= t.range.endCol;
  });
  if (table == tables.end()) return std::nullopt;
  const table::TableLook look{table->style,         table->range.startRow,   table->range.startCol,
                              table->range.endRow,  table->range.endCol,     std::uint32_t(table->columns.size()),
                              table->hasHeaderRow,  table->hasTotalsRow,     table->bandedRows,
                              table->bandedColumns, table->emphasizeFirstColumn, table->emphasizeLastColumn};
  auto style = table::builtin_table_style(look, row, col);
  if (!style) return std::nullopt;
  domain::CellFormat format;
  if (style->fill) format.backgroundColor = domain::hex_color_text(*style->fill);
  if (style->font_color) format.fontColor = domain::hex_color_text(*style->font_color);
  format.bold = style->bold;
  return format;
}

}  // namespace zem::core::store
