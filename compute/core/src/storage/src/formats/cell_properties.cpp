#include "compute/core/src/storage/src/formats/cell_properties.hpp"

#include <charconv>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "domain-types/src/cell_borders_json.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "domain-types/src/gradient_fill_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

namespace key {
constexpr std::string_view borders = "bd";
constexpr std::string_view gradient = "gf";
constexpr std::string_view provenance = "pv";
constexpr std::string_view validation = "vl";
constexpr std::string_view connection = "ci";
constexpr std::string_view extras = "ex";
constexpr std::string_view palette_index = "s";
}  // namespace key

// A nested record held as JSON text under `name`; none when missing or unreadable.
template <class T>
std::optional<T> read_json_entry(const ydoc::Txn& txn, ydoc::MapRef map, std::string_view name) {
  auto text = read_map_string(txn, map, name);
  if (!text) return std::nullopt;
  auto parsed = json::from_json_str<T>(*text);
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

std::optional<json::JsonValue::Object> read_json_object(std::string_view text) {
  auto parsed = json::parse_json_value(text);
  if (!parsed || parsed->kind() != json::JsonValue::Kind::object) return std::nullopt;
  return std::move(parsed->as_object());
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
  if (!record.empty()) txn.insert_map(properties, cell_key, cell_properties_to_doc_map(record));
}

void overlay(CellProperties& record, const CellFormat& patch) {
  record.format = record.format ? merge_cell_format(*record.format, patch) : patch;
  drop_palette_reference(record);
}

}  // namespace

DocEntries cell_properties_to_doc_map(const CellProperties& properties) {
  DocEntries entries;
  if (const auto& format = properties.format) {
    entries = cell_format_to_doc_map(*format);
    if (format->borders) {
      if (auto text = json::to_json_text(*format->borders)) entries.emplace_back(key::borders, std::move(*text));
    }
    if (format->gradientFill) {
      if (auto text = json::to_json_text(*format->gradientFill)) entries.emplace_back(key::gradient, std::move(*text));
    }
  }
  if (properties.provenance) entries.emplace_back(key::provenance, *properties.provenance);
  if (properties.validation) entries.emplace_back(key::validation, *properties.validation);
  if (properties.connection_id) entries.emplace_back(key::connection, *properties.connection_id);
  if (!properties.extras.empty()) {
    std::string text;
    json::append_json_text(text, json::JsonValue(properties.extras));
    entries.emplace_back(key::extras, std::move(text));
  }
  return entries;
}

std::optional<CellProperties> read_property_fields(const ydoc::Txn& txn, ydoc::MapRef entry) {
  CellProperties record;
  record.format = decode_compact_format(txn, entry);
  auto borders = read_json_entry<domain::CellBorders>(txn, entry, key::borders);
  auto gradient = read_json_entry<domain::GradientFillFormat>(txn, entry, key::gradient);
  if (borders || gradient) {
    if (!record.format) record.format.emplace();
    if (borders) record.format->borders = std::move(*borders);
    if (gradient) record.format->gradientFill = std::move(*gradient);
  }
  record.provenance = read_map_string(txn, entry, key::provenance);
  record.validation = read_map_string(txn, entry, key::validation);
  record.connection_id = read_map_string(txn, entry, key::connection);
  if (auto text = read_map_string(txn, entry, key::extras)) {
    if (auto members = read_json_object(*text)) record.extras = std::move(*members);
  }
  if (record.empty()) return std::nullopt;
  return record;
}

std::optional<CellProperties> resolve_palette_style(const ydoc::Txn& txn, std::string_view text,
                                                    ydoc::MapRef workbook) {
  auto members = read_json_object(text);
  if (!members || members->empty()) return std::nullopt;
  CellProperties record;
  for (const json::JsonMember& member : *members) {
    if (member.key == key::palette_index) record.format = palette_format(txn, workbook, member.value);
  }
  record.extras = std::move(*members);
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
  auto& extras = properties.extras;
  for (auto member = extras.begin(); member != extras.end(); ++member) {
    if (member->key != key::palette_index) continue;
    json::JsonValue index = std::move(member->value);
    extras.erase(member);
    return index;
  }
  return std::nullopt;
}

void write_cell_properties(ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                           std::string_view cell_key, const CellProperties& properties) {
  auto txn = doc.write("user");
  auto map = properties_map(txn, roots, sheet);
  if (!map) return;
  txn.remove(*map, cell_key);
  txn.insert_map(*map, cell_key, cell_properties_to_doc_map(properties));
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
    if (records[i].empty()) continue;
    records[i].format.reset();
    drop_palette_reference(records[i]);
    put_entry(txn, *map, cell_keys[i], records[i]);
  }
}

}  // namespace zem::core::store
