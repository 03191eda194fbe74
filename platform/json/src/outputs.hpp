#pragma once

#include <cstddef>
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

// Appends what `write` puts at the pointer it is given, at most `room` bytes,
// returning where it stopped: short pieces go in without an out-of-line append.
template <class Write>
void append_in_place(std::string& text, std::size_t room, Write write) {
  const std::size_t size = text.size();
  text.resize_and_overwrite(size + room, [&](char* data, std::size_t) { return std::size_t(write(data + size) - data); });
}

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
