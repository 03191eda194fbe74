#include "domain-types/src/doc_map.hpp"

#include <cmath>

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::domain {

const DocValue* find_doc_entry(const DocEntries& entries, std::string_view key) {
  for (const auto& [name, value] : entries) {
    if (name == key) return &value;
  }
  return nullptr;
}

DocEntries doc_map_entries(const ydoc::Txn& txn, ydoc::MapRef map) {
  DocEntries entries;
  for (auto& [key, value] : txn.entries(map)) {
    if (const ydoc::Any* plain = value.plain()) entries.emplace_back(std::move(key), *plain);
  }
  return entries;
}

DocValue json_value_to_doc_value(const json::JsonValue& value) {
  using Kind = json::JsonValue::Kind;
  switch (value.kind()) {
    case Kind::null: return ydoc::Null{};
    case Kind::boolean: return value.as_bool();
    case Kind::u64: return double(value.as_u64());
    case Kind::i64: return double(value.as_i64());
    case Kind::f64: return value.as_f64();
    case Kind::string: return value.as_string();
    case Kind::array:
    case Kind::object: break;
  }
  // Arrays and objects of a value tree always write.
  return json::to_json_text(value).value_or(std::string());
}

bool doc_value_to_json_value(const DocValue& value, json::JsonValue& out) {
  if (std::holds_alternative<ydoc::Null>(value.value)) {
    out = json::JsonValue();
  } else if (const bool* flag = std::get_if<bool>(&value.value)) {
    out = json::JsonValue(*flag);
  } else if (const double* number = std::get_if<double>(&value.value)) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (std::trunc(*number) == *number && std::fabs(*number) <= kExact) {
      out = *number < 0 ? json::JsonValue(std::int64_t(*number)) : json::JsonValue(std::uint64_t(*number));
    } else {
      out = json::JsonValue(*number);
    }
  } else if (const std::string* text = std::get_if<std::string>(&value.value)) {
    out = json::JsonValue(*text);
  } else {
    return false;
  }
  return true;
}

}  // namespace zem::domain
