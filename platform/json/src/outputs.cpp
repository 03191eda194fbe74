#include "platform/json/src/outputs.hpp"

#include <charconv>

#include "platform/base/src/number_text.hpp"
#include "platform/base/src/string_escape.hpp"

namespace zem::json {

bool TextOut::fail(std::string message) const {
  error->message = std::move(message);
  return false;
}

bool ValueOut::fail(std::string message) const {
  error->message = std::move(message);
  return false;
}

void append_json_text(std::string& out, const JsonValue& value) {
  char digits[24];
  switch (value.kind()) {
    case JsonValue::Kind::null: out += "null"; return;
    case JsonValue::Kind::boolean: out += value.as_bool() ? "true" : "false"; return;
    case JsonValue::Kind::u64: out.append(digits, std::size_t(std::to_chars(digits, digits + 24, value.as_u64()).ptr - digits)); return;
    case JsonValue::Kind::i64: out.append(digits, std::size_t(std::to_chars(digits, digits + 24, value.as_i64()).ptr - digits)); return;
    case JsonValue::Kind::f64: num::append_json_double(out, value.as_f64()); return;
    case JsonValue::Kind::string: append_quoted(out, value.as_string()); return;
    case JsonValue::Kind::array: {
      out += '[';
      bool first = true;
      for (const JsonValue& element : value.as_array()) {
        if (!first) out += ',';
        first = false;
        append_json_text(out, element);
      }
      out += ']';
      return;
    }
    case JsonValue::Kind::object: {
      out += '{';
      bool first = true;
      for (const JsonMember& member : value.as_object()) {
        if (!first) out += ',';
        first = false;
        append_quoted(out, member.key);
        out += ':';
        append_json_text(out, member.value);
      }
      out += '}';
      return;
    }
  }
}

}  // namespace zem::json
