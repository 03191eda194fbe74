#include "compute/core/src/storage/src/engine/doc_snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/names/defined_names_store.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/sheet_loading.hpp"
#include "domain-types/src/snapshot_records_json.hpp"
#include "domain-types/src/table_records_json.hpp"
#include "platform/base/src/uuid_text.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {

namespace {

std::uint32_t clamped(double x) {
  if (std::isnan(x) || x <= 0) return 0;
  if (x >= double(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
  return std::uint32_t(x);
}

std::string text_or_empty(const ydoc::Value& value) {
  const std::string* text = value.text();
  return text != nullptr ? *text : std::string();
}

// The columns as stored: a list of columns, else a list of column specs.
std::vector<domain::TableColumn> read_columns(const ydoc::Value& value) {
  const std::string* text = value.text();
  if (text == nullptr) return {};
  if (auto columns = json::from_json_str<std::vector<domain::TableColumn>>(*text)) return std::move(*columns);
  auto specs = json::from_json_str<std::vector<domain::TableColumnSpec>>(*text);
  if (!specs) return {};
  std::vector<domain::TableColumn> columns;
  for (std::uint32_t i = 0; i < specs->size(); ++i) {
    domain::TableColumnSpec& spec = (*specs)[i];
    columns.push_back({std::to_string(spec.id), std::move(spec.name), i, spec.totalsFunction,
                       std::move(spec.totalsLabel), std::move(spec.calculatedFormula)});
  }
  return columns;
}

void set_bounds(domain::StoredTable& table, std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2) {
  table.startRow = std::min(r1, r2);
  table.endRow = std::max(r1, r2);
  table.startCol = std::min(c1, c2);
  table.endCol = std::max(c1, c2);
}

void read_bounds(const ydoc::Txn& txn, ydoc::MapRef map, domain::StoredTable& table) {
  const auto r1 = txn.get(map, "startRow").number(), c1 = txn.get(map, "startCol").number();
  const auto r2 = txn.get(map, "endRow").number(), c2 = txn.get(map, "endCol").number();
  if (r1 && c1 && r2 && c2) return set_bounds(table, clamped(*r1), clamped(*c1), clamped(*r2), clamped(*c2));
  const std::string range = text_or_empty(txn.get(map, "rangeRef"));
  const std::size_t colon = range.find(':');
  if (colon == std::string::npos || range.find(':', colon + 1) != std::string::npos) return;
  const auto first = mirror::a1_cell_to_position(std::string_view(range).substr(0, colon));
  const auto last = mirror::a1_cell_to_position(std::string_view(range).substr(colon + 1));
  if (first && last) set_bounds(table, first->row, first->col, last->row, last->col);
}

std::optional<std::string> table_id(const ydoc::Value& value) {
  if (const std::string* text = value.text()) return *text;
  if (const auto number = value.number()) return std::to_string(clamped(*number));
  return std::nullopt;
}

std::optional<cell::SheetId> sheet_of_text(std::string_view text) {
  const auto bytes = uuid::parse(text);
  return bytes ? std::optional(cell::SheetId(uuid::to_u128(*bytes))) : std::nullopt;
}

std::optional<domain::TableDef> table_def(const ydoc::Txn& txn, const ydoc::Value& entry) {
  if (const auto map = entry.map()) {
    std::optional<domain::StoredTable> table = read_table_record(txn, *map);
    if (!table) return std::nullopt;
    const auto sheet = sheet_of_text(table->sheetId);
    if (!sheet) return std::nullopt;
    domain::TableDef def{table->name, {}, *sheet, table->startRow, table->startCol, table->endRow, table->endCol,
                         table->hasHeaderRow, table->hasTotalsRow};
    for (domain::TableColumn& column : table->columns) def.columns.push_back(std::move(column.name));
    return def;
  }
  if (const std::string* text = entry.text()) {
    if (auto def = json::from_json_str<domain::TableDef>(*text)) return std::move(*def);
  }
  return std::nullopt;
}

// The scope text names a sheet when it reads as a hexadecimal number.
domain::NamedRangeScope scope_of(const std::optional<std::string>& scope) {
  const std::optional<cell::u128> sheet = scope ? doc::parse_id_hex(*scope) : std::nullopt;
  return sheet ? domain::NamedRangeScope::of_sheet(cell::SheetId(*sheet)) : domain::NamedRangeScope::workbook();
}

}  // namespace

std::optional<domain::StoredTable> read_table_record(const ydoc::Txn& txn, ydoc::MapRef map) {
  std::optional<std::string> id = table_id(txn.get(map, "id"));
  if (!id) return std::nullopt;
  domain::StoredTable table;
  table.id = std::move(*id);
  table.name = text_or_empty(txn.get(map, "name"));
  table.displayName = text_or_empty(txn.get(map, "displayName"));
  table.sheetId = text_or_empty(txn.get(map, "sheetId"));
  table.columns = read_columns(txn.get(map, "columns"));
  table.styleName = text_or_empty(txn.get(map, "styleName"));
  read_bounds(txn, map, table);
  auto flag = [&](std::string_view key, bool absent) { return txn.get(map, key).boolean().value_or(absent); };
  table.hasHeaderRow = flag("hasHeaderRow", true);
  table.hasTotalsRow = flag("hasTotalsRow", false);
  table.showRowStripes = flag("showRowStripes", true);
  table.showColumnStripes = flag("showColumnStripes", false);
  table.showFirstColumn = flag("showFirstColumn", false);
  table.showLastColumn = flag("showLastColumn", false);
  table.showFilterButtons = flag("showFilterButtons", true);
  return table;
}

domain::WorkbookSnapshot workbook_snapshot_from_doc(const ydoc::Doc& document, const doc::DocRoots& roots) {
  domain::WorkbookSnapshot snapshot;
  for (domain::DefinedName& name : read_defined_names(document, roots.workbook)) {
    snapshot.namedRanges.push_back({name.name, scope_of(name.scope), {}, std::move(name.refersTo)});
  }
  const ydoc::ReadTxn txn = document.read();
  // A state from elsewhere may lack the order that every engine's own document holds.
  if (doc::sheet_order_array(txn, roots.workbook)) {
    for (cell::SheetId sheet : read_sheet_order_in(txn, roots.workbook)) {
      if (auto loaded = load_sheet_cells(txn, roots, sheet)) snapshot.sheets.push_back(std::move(*loaded));
    }
  }
  if (const auto tables = txn.get(roots.workbook, "tables").map()) {
    for (const auto& [key, entry] : txn.entries(*tables)) {
      if (auto def = table_def(txn, entry)) snapshot.tables.push_back(std::move(*def));
    }
  }
  return snapshot;
}

}  // namespace zem::core::store
