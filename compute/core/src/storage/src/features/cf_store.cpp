#include "compute/core/src/storage/src/features/cf_store.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/features/cf_order.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "domain-types/src/conditional_format_doc_map.hpp"
#include "domain-types/src/conditional_format_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

// What a kind cannot do without: a text key, and whether that text must read
// as the kind's JSON record.
struct KindNeeds {
  std::string_view type;
  std::string_view text_key;
  bool (*readable)(std::string_view text) = nullptr;
};

template <class T>
bool reads_as(std::string_view text) {
  return json::from_json_str<T>(text).has_value();
}

constexpr std::array<KindNeeds, 6> kKindNeeds = {{
    {"cellValue", "operator"},
    {"formula", "formula"},
    {"colorScale", "colorScale", &reads_as<domain::CFColorScale>},
    {"dataBar", "dataBar", &reads_as<domain::CFDataBar>},
    {"iconSet", "iconSet", &reads_as<domain::CFIconSet>},
    {"containsText", "operator"},
}};

bool has_needs(const ydoc::Txn& txn, ydoc::MapRef rule, std::string_view type) {
  if (type == "timePeriod") return txn.get(rule, "timePeriod").text() != nullptr;
  for (const KindNeeds& needs : kKindNeeds) {
    if (needs.type != type) continue;
    auto text = read_map_string(txn, rule, needs.text_key);
    return text && (!needs.readable || needs.readable(*text));
  }
  return true;
}

// "value1" and "value2": JSON text of an object or array is that value, any
// other text stays text; a number that is not finite reads as 0.
std::optional<json::JsonValue> read_cf_value(const ydoc::Txn& txn, ydoc::MapRef rule, std::string_view key) {
  const ydoc::Value value = txn.get(rule, key);
  const ydoc::Any* plain = value.plain();
  if (!plain) return std::nullopt;
  if (std::holds_alternative<ydoc::Null>(plain->value)) return json::JsonValue(nullptr);
  if (const bool* flag = std::get_if<bool>(&plain->value)) return json::JsonValue(*flag);
  if (const double* number = std::get_if<double>(&plain->value))
    return json::JsonValue(std::isfinite(*number) ? *number : 0.0);
  if (const std::string* text = std::get_if<std::string>(&plain->value)) {
    auto parsed = json::parse_json_value(*text);
    if (parsed && (parsed->kind() == json::JsonValue::Kind::object || parsed->kind() == json::JsonValue::Kind::array))
      return std::move(*parsed);
    return json::JsonValue(*text);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ydoc::MapRef> sheet_cf_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex) {
  return doc::sheet_sub_map(txn, sheets, sheet_hex, "conditionalFormat");
}

std::optional<domain::CFRule> read_cf_rule(const ydoc::Txn& txn, ydoc::MapRef rule) {
  auto type = read_map_string(txn, rule, "type");
  if (!type || !txn.get(rule, "id").text() || !has_needs(txn, rule, *type)) return std::nullopt;
  auto read = domain::cf_rule_from_doc_map(domain::doc_map_entries(txn, rule));
  if (!read) return std::nullopt;
  if (auto* cell_value = std::get_if<domain::CFCellValueRule>(&*read)) {
    cell_value->value1 = read_cf_value(txn, rule, "value1").value_or(json::JsonValue());
    cell_value->value2 = read_cf_value(txn, rule, "value2");
  }
  return read;
}

std::optional<domain::ConditionalFormat> read_cf(const ydoc::Txn& txn, ydoc::MapRef format) {
  if (!txn.get(format, "id").text() || !txn.get(format, "sheetId").text()) return std::nullopt;
  domain::ConditionalFormat read = domain::conditional_format_from_doc_map(domain::doc_map_entries(txn, format));
  if (auto rules = txn.get(format, "rules").array()) {
    for (const ydoc::Value& element : txn.values(*rules)) {
      auto map = element.map();
      if (!map) continue;
      if (auto rule = read_cf_rule(txn, *map)) read.rules.push_back(std::move(*rule));
    }
  }
  return read;
}

std::optional<domain::CFIconSet> read_cf_icon_set(const ydoc::Txn& txn, ydoc::MapRef rule) {
  auto text = read_map_string(txn, rule, "iconSet");
  if (!text) return std::nullopt;
  auto icon_set = json::from_json_str<domain::CFIconSet>(*text);
  if (!icon_set) return std::nullopt;
  return std::move(*icon_set);
}

std::vector<domain::ConditionalFormat> read_conditional_formats(const ydoc::Doc& doc, ydoc::MapRef sheets,
                                                                cell::SheetId sheet) {
  const auto txn = doc.read();
  auto formats = sheet_cf_map(txn, sheets, doc::id_hex(sheet.value));
  if (!formats) return {};
  std::vector<std::pair<std::string, domain::ConditionalFormat>> keyed;
  for (auto& [key, entry] : txn.entries(*formats)) {
    auto map = entry.map();
    if (!map) continue;
    if (auto format = read_cf(txn, *map)) keyed.emplace_back(key, std::move(*format));
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return cf_order_cmp(a.first, a.second, b.first, b.second) == std::strong_ordering::less;
  });
  std::vector<domain::ConditionalFormat> out;
  out.reserve(keyed.size());
  for (auto& [key, format] : keyed) out.push_back(std::move(format));
  return out;
}

std::vector<domain::ConditionalFormat> cf_formats_for_cell(const ydoc::Doc& doc, ydoc::MapRef sheets,
                                                           cell::SheetId sheet, std::uint32_t row, std::uint32_t col) {
  std::vector<domain::ConditionalFormat> formats = read_conditional_formats(doc, sheets, sheet);
  std::erase_if(formats, [&](const domain::ConditionalFormat& format) {
    return std::none_of(format.ranges.begin(), format.ranges.end(), [&](const domain::SheetRange& range) {
      return range.startRow <= row && row <= range.endRow && range.startCol <= col && col <= range.endCol;
    });
  });
  return formats;
}

}  // namespace zem::core::store
