#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zem::json {

struct JsonMember;

// A JSON value. Numbers keep their kind: an unsigned integer, a negative
// integer, or a float. Objects keep their members in insertion order. A value
// tree holds each key once; buffered content (the same type, read in content
// mode) may repeat keys as the text did.
class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::vector<JsonMember>;
  enum class Kind : std::uint8_t { null, boolean, u64, i64, f64, string, array, object };

  // The constructors are defined below, once JsonMember is complete.
  JsonValue();
  JsonValue(std::nullptr_t);
  JsonValue(bool value);
  JsonValue(std::uint64_t value);
  // A signed integer; zero and above are held as unsigned, as the text reader would.
  JsonValue(std::int64_t value);
  JsonValue(double value);
  JsonValue(std::string value);
  JsonValue(std::string_view value);
  JsonValue(const char* value);
  JsonValue(Array value);
  JsonValue(Object value);

  Kind kind() const { return Kind(data_.index()); }
  bool is_null() const { return kind() == Kind::null; }

  bool as_bool() const { return std::get<bool>(data_); }
  std::uint64_t as_u64() const { return std::get<std::uint64_t>(data_); }
  std::int64_t as_i64() const { return std::get<std::int64_t>(data_); }
  double as_f64() const { return std::get<double>(data_); }
  const std::string& as_string() const { return std::get<std::string>(data_); }
  std::string& as_string() { return std::get<std::string>(data_); }
  const Array& as_array() const { return std::get<Array>(data_); }
  Array& as_array() { return std::get<Array>(data_); }
  const Object& as_object() const;
  Object& as_object();

  // Object members: find by key; insert a key or replace its value in place.
  const JsonValue* find(std::string_view key) const;
  void insert_or_assign(std::string key, JsonValue value);

  friend bool operator==(const JsonValue&, const JsonValue&);

 private:
  std::variant<std::monostate, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object> data_;
};

struct JsonMember {
  std::string key;
  JsonValue value;
  friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

inline JsonValue::JsonValue() = default;
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool value) : data_(value) {}
inline JsonValue::JsonValue(std::uint64_t value) : data_(value) {}
inline JsonValue::JsonValue(double value) : data_(value) {}
inline JsonValue::JsonValue(std::string value) : data_(std::move(value)) {}
inline JsonValue::JsonValue(std::string_view value) : data_(std::string(value)) {}
inline JsonValue::JsonValue(const char* value) : data_(std::string(value)) {}
inline JsonValue::JsonValue(Array value) : data_(std::move(value)) {}
inline JsonValue::JsonValue(Object value) : data_(std::move(value)) {}
inline const JsonValue::Object& JsonValue::as_object() const { return std::get<Object>(data_); }
inline JsonValue::Object& JsonValue::as_object() { return std::get<Object>(data_); }

// Keeps the first place and the last value of every repeated key, turning
// buffered content into a value tree (recursively).
void merge_repeated_keys(JsonValue& value);

}  // namespace zem::json
