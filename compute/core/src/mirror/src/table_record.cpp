#include "compute/core/src/mirror/src/table_record.hpp"

#include <algorithm>

#include "platform/base/src/ascii.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::mirror {

bool table_names_equal(std::string_view a, std::string_view b) { return text::equals_ignoring_ascii_case(a, b); }

TableRecord table_record_from_def(const domain::TableDef& def) {
  TableRecord record;
  record.id = def.name;
  record.name = def.name;
  record.displayName = def.name;
  record.sheetId = uuid::to_hex(uuid::from_u128(def.sheet.value));
  record.columns.reserve(def.columns.size());
  for (std::size_t i = 0; i < def.columns.size(); ++i) {
    domain::TableColumn column;
    column.id = std::to_string(i + 1);
    column.name = def.columns[i];
    column.index = std::uint32_t(i);
    record.columns.push_back(std::move(column));
  }
  record.style = "TableStyleMedium2";
  record.range = TableRange{std::min(def.start_row, def.end_row), std::min(def.start_col, def.end_col),
                            std::max(def.start_row, def.end_row), std::max(def.start_col, def.end_col)};
  record.hasHeaderRow = def.has_headers;
  record.hasTotalsRow = def.has_totals;
  record.bandedRows = true;
  record.showFilterButtons = true;
  return record;
}

domain::TableDef table_def_from_record(const TableRecord& record) {
  domain::TableDef def;
  auto sheet = uuid::parse(record.sheetId);
  def.sheet = cell::SheetId(sheet ? uuid::to_u128(*sheet) : 0);
  def.name = record.name;
  def.columns.reserve(record.columns.size());
  for (const domain::TableColumn& column : record.columns) def.columns.push_back(column.name);
  def.start_row = record.range.startRow;
  def.start_col = record.range.startCol;
  def.end_row = record.range.endRow;
  def.end_col = record.range.endCol;
  def.has_headers = record.hasHeaderRow;
  def.has_totals = record.hasTotalsRow;
  return def;
}

}  // namespace zem::core::mirror
