#include "domain-types/src/table_doc_maps.hpp"

#include "compute/core/crates/types/cell-types/src/position.hpp"
#include "domain-types/src/doc_map_fields.hpp"
#include "domain-types/src/table_records_json.hpp"

namespace zem::domain {

namespace {

using namespace docmap;

// Only the style name and the auto-filter range are written as null when absent.
const DocMap<TableSpec>& imported_map() {
  using T = TableSpec;
  static const auto map = doc_map<T>(
      field<&T::id>("id"), field<&T::name>("name"), field<&T::displayName>("displayName"),
      field<&T::rangeRef>("rangeRef"), field<&T::hasHeaderRow>("hasHeaderRow"),
      field<&T::hasTotalsRow>("hasTotalsRow"), field<&T::showRowStripes>("showRowStripes"),
      field<&T::showColumnStripes>("showColumnStripes"), field<&T::showFirstColumn>("showFirstColumn"),
      field<&T::showLastColumn>("showLastColumn"), field<&T::columns>("columns"),
      field<&T::styleName>("styleName", null_absent), field<&T::autoFilterRef>("autoFilterRef", null_absent),
      field<&T::autoFilterXrUid>("autoFilterXrUid"), field<&T::headerRowDxfId>("headerRowDxfId"),
      field<&T::dataDxfId>("dataDxfId"), field<&T::totalsRowDxfId>("totalsRowDxfId"),
      field<&T::headerRowBorderDxfId>("headerRowBorderDxfId"), field<&T::tableBorderDxfId>("tableBorderDxfId"),
      field<&T::totalsRowBorderDxfId>("totalsRowBorderDxfId"), field<&T::headerRowCellStyle>("headerRowCellStyle"),
      field<&T::dataCellStyle>("dataCellStyle"), field<&T::totalsRowCellStyle>("totalsRowCellStyle"),
      field<&T::tableType>("tableType"), field<&T::totalsRowShown>("totalsRowShown"),
      field<&T::connectionId>("connectionId"), field<&T::insertRow>("insertRow", only_true),
      field<&T::insertRowShift>("insertRowShift", only_true), field<&T::published>("published", only_true),
      field<&T::xrUid>("xrUid"), field<&T::sortState>("sortState"),
      field<&T::filterColumns>("filterColumns", omit_empty));
  return map;
}

DocValue range_ref(const StoredTable& table) {
  std::string text;
  cell::col_to_letter(table.startCol, text);
  text += std::to_string(std::uint64_t(table.startRow) + 1);
  text += ':';
  cell::col_to_letter(table.endCol, text);
  text += std::to_string(std::uint64_t(table.endRow) + 1);
  return text;
}

const DocMap<StoredTable>& stored_map() {
  using T = StoredTable;
  static const auto map = doc_map<T>(
      field<&T::id>("id"), field<&T::name>("name"), field<&T::displayName>("displayName"),
      field<&T::sheetId>("sheetId"), field<&T::startRow>("startRow"), field<&T::startCol>("startCol"),
      field<&T::endRow>("endRow"), field<&T::endCol>("endCol"), field<&T::columns>("columns"),
      field<&T::hasHeaderRow>("hasHeaderRow"), field<&T::hasTotalsRow>("hasTotalsRow"),
      field<&T::styleName>("styleName"), field<&T::showRowStripes>("showRowStripes"),
      field<&T::showColumnStripes>("showColumnStripes"), field<&T::showFirstColumn>("showFirstColumn"),
      field<&T::showLastColumn>("showLastColumn"), field<&T::showFilterButtons>("showFilterButtons"),
      computed<T>("rangeRef", range_ref));
  return map;
}

}  // namespace

DocEntries imported_table_to_doc_map(const TableSpec& table) { return imported_map().write(table); }
TableSpec imported_table_from_doc_map(const DocEntries& entries) { return imported_map().read(entries); }

DocEntries table_to_doc_map(const StoredTable& table) { return stored_map().write(table); }
StoredTable table_from_doc_map(const DocEntries& entries) { return stored_map().read(entries); }

}  // namespace zem::domain
