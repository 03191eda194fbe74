#include "platform/json/src/json_value.hpp"

#include <unordered_map>
#include <unordered_set>

namespace zem::json {

JsonValue::JsonValue(std::int64_t value) {
  if (value >= 0) {
    data_ = std::uint64_t(value);
  } else {
    data_ = value;
  }
}

const JsonValue* JsonValue::find(std::string_view key) const {
  for (const JsonMember& member : as_object()) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

void JsonValue::insert_or_assign(std::string key, JsonValue value) {
  Object& members = as_object();
  for (JsonMember& member : members) {
    if (member.key == key) {
      member.value = std::move(value);
      return;
    }
  }
  members.push_back({std::move(key), std::move(value)});
}

bool operator==(const JsonValue& a, const JsonValue& b) { return a.data_ == b.data_; }

namespace {

bool has_repeated_key(const JsonValue::Object& members) {
  if (members.size() <= 16) {
    for (std::size_t i = 1; i < members.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        if (members[i].key == members[j].key) return true;
      }
    }
    return false;
  }
  std::unordered_set<std::string_view> keys;
  for (const JsonMember& member : members) {
    if (!keys.insert(member.key).second) return true;
  }
  return false;
}

}  // namespace

void merge_repeated_keys(JsonValue& value) {
  if (value.kind() == JsonValue::Kind::array) {
    for (JsonValue& element : value.as_array()) merge_repeated_keys(element);
    return;
  }
  if (value.kind() != JsonValue::Kind::object) return;
  JsonValue::Object& members = value.as_object();
  for (JsonMember& member : members) merge_repeated_keys(member.value);
  if (!has_repeated_key(members)) return;
  // Reserved to the members actually present, so the key views below stay valid.
  JsonValue::Object merged;
  merged.reserve(members.size());
  std::unordered_map<std::string_view, std::size_t> first_place;
  for (JsonMember& member : members) {
    if (auto place = first_place.find(member.key); place != first_place.end()) {
      merged[place->second].value = std::move(member.value);
      continue;
    }
    merged.push_back(std::move(member));
    first_place.emplace(merged.back().key, merged.size() - 1);
  }
  members = std::move(merged);
}

}  // namespace zem::json
