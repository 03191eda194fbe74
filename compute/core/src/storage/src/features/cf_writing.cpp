#include "compute/core/src/storage/src/features/cf_writing.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/features/cf_store.hpp"
#include "domain-types/src/conditional_format_doc_map.hpp"
#include "domain-types/src/conditional_format_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using json::JsonValue;

// The stored format under the id, with the map that holds it.
struct StoredFormat {
  ydoc::MapRef formats;
  domain::ConditionalFormat format;
};

std::optional<StoredFormat> stored_format(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet,
                                          std::string_view format_id) {
  auto formats = sheet_cf_map(txn, sheets, doc::id_hex(sheet.value));
  if (!formats) return std::nullopt;
  auto map = txn.get(*formats, format_id).map();
  if (!map) return std::nullopt;
  auto format = read_cf(txn, *map);
  if (!format) return std::nullopt;
  return StoredFormat{*formats, std::move(*format)};
}

// The old rule's value under `key` at place i, when it has one.
const JsonValue* old_rule_entry(const JsonValue* old_rules, std::size_t i, std::string_view key) {
  if (!old_rules || old_rules->kind() != JsonValue::Kind::array || i >= old_rules->as_array().size()) return nullptr;
  const JsonValue& rule = old_rules->as_array()[i];
  return rule.kind() == JsonValue::Kind::object ? rule.find(key) : nullptr;
}

void complete_rules(JsonValue& rules, const JsonValue* old_rules, std::string_view format_id) {
  for (std::size_t i = 0; i < rules.as_array().size(); ++i) {
    JsonValue& rule = rules.as_array()[i];
    if (rule.kind() != JsonValue::Kind::object) continue;
    if (!rule.find("id")) {
      const JsonValue* old = old_rule_entry(old_rules, i, "id");
      rule.insert_or_assign("id", old ? *old : JsonValue(fmt::format("cf-rule-{}-{}", format_id, i)));
    }
    if (!rule.find("priority")) {
      const JsonValue* old = old_rule_entry(old_rules, i, "priority");
      rule.insert_or_assign("priority", old ? *old : JsonValue(std::uint64_t(i)));
    }
  }
}

std::optional<domain::ConditionalFormat> patched(const domain::ConditionalFormat& stored, const JsonValue& patch,
                                                 std::string_view format_id) {
  auto merged = json::to_json_value(stored);
  if (!merged || merged->kind() != JsonValue::Kind::object || patch.kind() != JsonValue::Kind::object)
    return std::nullopt;
  const JsonValue old = *merged;
  for (const json::JsonMember& member : patch.as_object()) merged->insert_or_assign(member.key, member.value);
  if (patch.find("rules")) {
    for (json::JsonMember& member : merged->as_object())
      if (member.key == "rules" && member.value.kind() == JsonValue::Kind::array)
        complete_rules(member.value, old.find("rules"), format_id);
  }
  auto format = json::from_json_value<domain::ConditionalFormat>(std::move(*merged));
  if (!format) return std::nullopt;
  return std::move(*format);
}

}  // namespace

void write_cf(ydoc::WriteTxn& txn, ydoc::MapRef formats, const domain::ConditionalFormat& format) {
  const ydoc::MapRef map = txn.insert_map(formats, format.id, domain::conditional_format_to_doc_map(format));
  const ydoc::ArrayRef rules = txn.insert_array(map, "rules");
  for (const domain::CFRule& rule : format.rules) txn.push_map(rules, domain::cf_rule_to_doc_map(rule));
}

bool write_cf_rule(ydoc::Doc& doc, ydoc::MapRef sheets, std::string_view format_id, cell::SheetId sheet,
                   const json::JsonValue& patch) {
  auto txn = doc.write("user");
  auto stored = stored_format(txn, sheets, sheet, format_id);
  if (!stored) return false;
  auto format = patched(stored->format, patch, format_id);
  if (!format) return false;
  txn.remove(stored->formats, format_id);
  write_cf(txn, stored->formats, *format);
  return true;
}

bool update_cf_ranges(ydoc::Doc& doc, ydoc::MapRef sheets, std::string_view format_id, cell::SheetId sheet,
                      std::span<const domain::SheetRange> ranges) {
  auto txn = doc.write("user");
  auto stored = stored_format(txn, sheets, sheet, format_id);
  if (!stored) return false;
  txn.remove(stored->formats, format_id);
  if (ranges.empty()) return true;
  stored->format.ranges.assign(ranges.begin(), ranges.end());
  write_cf(txn, stored->formats, stored->format);
  return true;
}

}  // namespace zem::core::store
