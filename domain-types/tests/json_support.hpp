#pragma once

#include <string>
#include <string_view>

#include "platform/json/src/json_io.hpp"

namespace zem::domain {

using json::from_json_str;
using json::to_json_text;

// The reader's message for a text that should not read, or "read".
template <class T>
std::string error_of(std::string_view text) {
  auto read = from_json_str<T>(text);
  return read ? "read" : read.error().display();
}

// The message without its " at line L column C" ending.
inline std::string without_position(std::string message) {
  const auto at = message.rfind(" at line ");
  return at == std::string::npos ? message : message.substr(0, at);
}

// The same text read as a value tree: its message, or "read".
template <class T>
std::string tree_error_of(std::string_view text) {
  auto tree = json::parse_json_value(text);
  if (!tree) return "not JSON: " + tree.error().display();
  auto read = json::from_json_value<T>(std::move(*tree));
  return read ? "read" : read.error().display();
}

// Read from text, written back compact; or the text reader's message.
template <class T>
std::string written_or_error(std::string_view text) {
  auto read = from_json_str<T>(text);
  return read ? to_json_text(*read).value() : read.error().display();
}

}  // namespace zem::domain
