#include "platform/json/src/flatten.hpp"

#include <string_view>
#include <unordered_map>

#include "platform/base/src/format.hpp"
#include "platform/base/src/string_escape.hpp"

namespace zem::json {
namespace {

std::string_view flatten_kind(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::boolean: return "a boolean";
    case JsonValue::Kind::u64:
    case JsonValue::Kind::i64: return "an integer";
    case JsonValue::Kind::f64: return "a float";
    case JsonValue::Kind::string: return "a string";
    default: return "a sequence";
  }
}

}  // namespace

bool flatten_value(const TextOut& out, JsonValue value, bool& first) {
  if (value.is_null()) return true;
  if (value.kind() != JsonValue::Kind::object) {
    return out.fail(fmt::format("can only flatten structs and maps (got {})", flatten_kind(value)));
  }
  for (const JsonMember& member : value.as_object()) {
    if (!first) *out.text += ',';
    first = false;
    append_quoted(*out.text, member.key);
    *out.text += ':';
    append_json_text(*out.text, member.value);
  }
  return true;
}

bool flatten_value(const ValueOut& out, JsonValue value) {
  if (value.is_null()) return true;
  if (value.kind() != JsonValue::Kind::object) {
    return out.fail(fmt::format("can only flatten structs and maps (got {})", flatten_kind(value)));
  }
  // Keys already present keep their place and take the new value; merging
  // through one index keeps large flattened maps linear.
  JsonValue::Object& target = out.value->as_object();
  JsonValue::Object& members = value.as_object();
  target.reserve(target.size() + members.size());
  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < target.size(); ++i) index.emplace(target[i].key, i);
  for (JsonMember& member : members) {
    if (auto place = index.find(member.key); place != index.end()) {
      target[place->second].value = std::move(member.value);
      continue;
    }
    target.push_back(std::move(member));
    index.emplace(target.back().key, target.size() - 1);
  }
  return true;
}

}  // namespace zem::json
