#include "platform/json/src/tree_in.hpp"

#include <fmt/format.h>

#include "platform/base/src/found_value.hpp"

namespace zem::json {

bool TreeIn::fail(std::string message) const {
  error->message = std::move(message);
  error->positioned = false;
  return false;
}

bool TreeIn::fail_invalid_type(std::string_view expected) const {
  return fail(fmt::format("invalid type: {}, expected {}", found_text(*node), expected));
}

std::string found_text(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::null: return std::string(found::kNull);
    case JsonValue::Kind::boolean: return found::boolean(value.as_bool());
    case JsonValue::Kind::u64: return found::integer(value.as_u64());
    case JsonValue::Kind::i64: return found::integer(value.as_i64());
    case JsonValue::Kind::f64: return found::floating(value.as_f64());
    case JsonValue::Kind::string: return found::string(value.as_string());
    case JsonValue::Kind::array: return std::string(found::kSequence);
    case JsonValue::Kind::object: return std::string(found::kMap);
  }
  return {};
}

}  // namespace zem::json
