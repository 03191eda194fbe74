#include "compute/core/src/storage/src/formats/cell_properties.hpp"

#include <charconv>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "domain-types/src/cell_format_doc_map.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

constexpr std::string_view palette_index = "s";

bool empty(const CellProperties& record) {
  return !record.format && !record.provenance && !record.validation && !record.connection_id && record.extras.empty();
}

std::optional<CellFormat> palette_format(const ydoc::Txn& txn, ydoc::MapRef workbook, const json::JsonValue& index) {
  if (index.kind() != json::JsonValue::Kind::u64) return std::nullopt;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, std::uint32_t(index.as_u64())).ptr;
  auto palette = txn.get(workbook, style_palette_key).map();
  if (!palette) return std::nullopt;
  auto text = read_map_string(txn, *palette, std::string_view(digits, end - digits));
  if (!text) return std::nullopt;
  auto format = parse_cell_format_json(*text);
  if (!format) return std::nullopt;
  return std::move(*format);
}

std::optional<CellProperties> read_entry(const ydoc::Txn& txn, ydoc::MapRef workbook, const ydoc::Value& stored) {
  if (const std::string* text = stored.text()) return resolve_palette_style(txn, *text, workbook);
  if (auto map = stored.map()) return read_property_fields(txn, *map);
  return std::nullopt;
}

std::optional<ydoc::MapRef> properties_map(const ydoc::Txn& txn, const doc::DocRoots& roots, cell::SheetId sheet) {
  return doc::sheet_sub_map(txn, roots.sheets, doc::id_hex(sheet.value), properties_key);
}

// The cells' records, each in a read of its own; a missing one is empty.
std::vector<CellProperties> read_each(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                      std::span<const std::string> cell_keys) {
  std::vector<CellProperties> records;
  records.reserve(cell_keys.size());
  for (const std::string& cell_key : cell_keys)
    records.push_back(read_cell_properties(doc, roots, sheet, cell_key).value_or(CellProperties{}));
  return records;
}

// Replaces the entry whole, or removes it when the record holds nothing.
void put_entry(ydoc::WriteTxn& txn, ydoc::MapRef properties, std::string_view cell_key, const CellProperties& record) {
  txn.remove(properties, cell_key);
  if (!empty(record)) txn.insert_map(properties, cell_key, domain::cell_properties_to_doc_map(record));
}

void overlay(CellProperties& record, const CellFormat& patch) {
  record.format = record.format ? merge_cell_format(*record.format, patch) : patch;
  drop_palette_reference(record);
}

}  // namespace

std::optional<CellProperties> read_property_fields(const ydoc::Txn& txn, ydoc::MapRef entry) {
  CellProperties record = domain::cell_properties_from_doc_map(domain::doc_map_entries(txn, entry));
  if (empty(record)) return std::nullopt;
  return record;
}

std::optional<CellProperties> resolve_palette_style(const ydoc::Txn& txn, std::string_view text,
                                                    ydoc::MapRef workbook) {
  auto parsed = json::parse_json_value(text);
  if (!parsed || parsed->kind() != json::JsonValue::Kind::object || parsed->as_object().empty()) return std::nullopt;
  CellProperties record;
  for (json::JsonMember& member : parsed->as_object()) {
    if (member.key == palette_index) record.format = palette_format(txn, workbook, member.value);
    record.extras.insert_or_assign(std::move(member.key), std::move(member.value));
  }
  return record;
}

std::expected<CellFormat, json::JsonError> parse_cell_format_json(std::string_view text) {
  return json::from_json_str<CellFormat>(text);
}

std::optional<CellProperties> read_cell_properties(const ydoc::Doc& doc, const doc::DocRoots& roots,
                                                   cell::SheetId sheet, std::string_view cell_key) {
  const auto txn = doc.read();
  auto properties = properties_map(txn, roots, sheet);
  if (!properties) return std::nullopt;
  return read_entry(txn, roots.workbook, txn.get(*properties, cell_key));
}

std::optional<CellFormat> read_cell_own_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                               std::string_view cell_key) {
  auto record = read_cell_properties(doc, roots, sheet, cell_key);
  if (!record) return std::nullopt;
  return std::move(record->format);
}

std::vector<std::pair<std::string, CellProperties>> read_all_cell_properties(const ydoc::Doc& doc,
                                                                             const doc::DocRoots& roots,
                                                                             cell::SheetId sheet) {
  std::vector<std::pair<std::string, CellProperties>> records;
  const auto txn = doc.read();
  auto properties = properties_map(txn, roots, sheet);
  if (!properties) return records;
  for (auto& [cell_key, stored] : txn.entries(*properties)) {
    if (auto record = read_entry(txn, roots.workbook, stored)) records.emplace_back(cell_key, std::move(*record));
  }
  return records;
}

std::optional<json::JsonValue> drop_palette_reference(CellProperties& properties) {
  auto member = properties.extras.find(std::string(palette_index));
  if (member == properties.extras.end()) return std::nullopt;
  json::JsonValue index = std::move(member->second);
  properties.extras.erase(member);
  return index;
}

void write_cell_properties(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                           std::string_view cell_key, const CellProperties& properties) {
  auto txn = doc.write("user");
  auto map = properties_map(txn, roots, sheet);
  if (!map) return;
  txn.remove(*map, cell_key);
  txn.insert_map(*map, cell_key, domain::cell_properties_to_doc_map(properties));
}

void merge_cell_properties_format(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                  std::string_view cell_key, const CellFormat& patch) {
  CellProperties record = read_cell_properties(doc, roots, sheet, cell_key).value_or(CellProperties{});
  overlay(record, patch);
  write_cell_properties(doc, roots, sheet, cell_key, record);
}

void set_range_format_properties(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                 std::span<const std::string> cell_keys, const CellFormat& patch) {
  std::vector<CellProperties> records = read_each(doc, roots, sheet, cell_keys);
  auto txn = doc.write("user");
  auto map = properties_map(txn, roots, sheet);
  if (!map) return;
  for (std::size_t i = 0; i < cell_keys.size(); ++i) {
    overlay(records[i], patch);
    put_entry(txn, *map, cell_keys[i], records[i]);
  }
}

void clear_range_format_properties(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                   std::span<const std::string> cell_keys) {
  std::vector<CellProperties> records = read_each(doc, roots, sheet, cell_keys);
  auto txn = doc.write("user");
  auto map = properties_map(txn, roots, sheet);
  if (!map) return;
  for (std::size_t i = 0; i < cell_keys.size(); ++i) {
    if (empty(records[i])) continue;
    records[i].format.reset();
    drop_palette_reference(records[i]);
    put_entry(txn, *map, cell_keys[i], records[i]);
  }
}

}  // namespace zem::core::store
