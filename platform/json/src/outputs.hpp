#pragma once

#include <string>

#include "platform/json/src/json_error.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::json {

// The writers' modes: compact output omits what the fields' rules omit; the
// full form writes every key, null for what is absent.
enum class Form : bool { compact, full };

// Compact JSON text appended to a buffer.
struct TextOut {
  std::string* text;
  Form form;
  JsonError* error;
  bool fail(std::string message) const;
};

// A JSON value tree written into `value`.
struct ValueOut {
  JsonValue* value;
  Form form;
  JsonError* error;
  ValueOut at(JsonValue& child) const { return ValueOut{&child, form, error}; }
  bool fail(std::string message) const;
};

// Compact text of a value tree: no whitespace, non-finite floats as null.
void append_json_text(std::string& out, const JsonValue& value);

}  // namespace zem::json
