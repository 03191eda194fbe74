#include "compute/core/src/storage/src/features/pivot_store.hpp"

#include <chrono>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "domain-types/src/doc_map_fields.hpp"
#include "domain-types/src/pivot_table_config_json.hpp"

namespace zem::core::store {

namespace {

constexpr std::string_view kPivotTables = "pivotTables";
constexpr std::string_view kUserOrigin = "user";

using domain::PivotTableConfig;

const domain::docmap::DocMap<PivotTableConfig>& pivot_map() {
  using namespace domain::docmap;
  using P = PivotTableConfig;
  static const auto map = doc_map<P>(
      field<&P::id>("id"), field<&P::name>("name"), field<&P::sourceSheetName>("sourceSheetName"),
      field<&P::outputSheetName>("outputSheetName"), field<&P::sourceRange>("sourceRange"),
      field<&P::outputLocation>("outputLocation"), field<&P::fields>("fields"), field<&P::placements>("placements"),
      field<&P::filters>("filters"), text_field<&P::layout>("layout"), text_field<&P::style>("style"),
      text_field<&P::dataOptions>("dataOptions"), field<&P::createdAt>("createdAt"),
      field<&P::updatedAt>("updatedAt"), field<&P::calculatedFields>("calculatedFields"));
  return map;
}

// The layout, style and data options are records: any other JSON counts as unreadable.
void drop_non_objects(PivotTableConfig& config) {
  for (auto* part : {&config.layout, &config.style, &config.dataOptions}) {
    if (*part && (*part)->kind() != json::JsonValue::Kind::object) part->reset();
  }
}

std::string sheet_hex(cell::SheetId sheet) { return std::string(doc::id_hex(sheet.value).view()); }

}  // namespace

double pivot_time_now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  return millis < 0 ? 0.0 : double(millis);
}

std::optional<ydoc::MapRef> sheet_pivot_tables_map(const ydoc::Txn& txn, ydoc::MapRef sheets,
                                                   std::string_view sheet_hex) {
  return doc::sheet_sub_map(txn, sheets, sheet_hex, kPivotTables);
}

std::optional<PivotTableConfig> read_pivot_table(const ydoc::Txn& txn, const ydoc::Value& entry) {
  if (const std::string* text = entry.text()) {
    auto config = json::from_json_str<PivotTableConfig>(*text);
    if (!config) return std::nullopt;
    drop_non_objects(*config);
    return std::move(*config);
  }
  const auto map = entry.map();
  if (!map) return std::nullopt;
  const domain::DocEntries entries = domain::doc_map_entries(txn, *map);
  const domain::DocValue* id = domain::find_doc_entry(entries, "id");
  if (!id || !std::holds_alternative<std::string>(id->value)) return std::nullopt;
  PivotTableConfig config = pivot_map().read(entries);
  drop_non_objects(config);
  return config;
}

void store_pivot_table(ydoc::WriteTxn& txn, ydoc::MapRef pivot_tables, std::string_view key,
                       const PivotTableConfig& config) {
  txn.insert_map(pivot_tables, key, pivot_map().write(config));
}

std::vector<PivotTableConfig> read_pivot_tables(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  std::vector<PivotTableConfig> configs;
  const auto txn = doc.read();
  const auto map = sheet_pivot_tables_map(txn, sheets, sheet_hex(sheet));
  if (!map) return configs;
  for (const auto& [key, value] : txn.entries(*map)) {
    if (auto config = read_pivot_table(txn, value)) configs.push_back(std::move(*config));
  }
  return configs;
}

std::optional<PivotTableConfig> update_pivot_table(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                                   std::string_view pivot_id, PivotTableConfig config) {
  const std::string hex = sheet_hex(sheet);
  {
    const auto txn = doc.read();
    const auto map = sheet_pivot_tables_map(txn, sheets, hex);
    if (!map || txn.get(*map, pivot_id).absent()) return std::nullopt;
  }
  config.updatedAt = pivot_time_now();
  auto txn = doc.write(std::string(kUserOrigin));
  const auto map = sheet_pivot_tables_map(txn, sheets, hex);
  if (!map) return std::nullopt;
  store_pivot_table(txn, *map, pivot_id, config);
  return config;
}

bool delete_pivot_table(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view pivot_id) {
  auto txn = doc.write(std::string(kUserOrigin));
  const auto map = sheet_pivot_tables_map(txn, sheets, sheet_hex(sheet));
  return map && !txn.remove(*map, pivot_id).absent();
}

}  // namespace zem::core::store
