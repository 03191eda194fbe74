#pragma once

#include <string>
#include <string_view>

#include "platform/json/src/json_error.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::json {

// Reads from a node of a value tree or of buffered content. The two differ only
// where the rules say so (too long arrays, unit payloads, tags given as
// indexes, struct variants given as arrays); neither has positions or a
// nesting budget. Readers consume the node: strings and lists move out of it.
struct TreeIn {
  enum class Mode : bool { value, content };

  JsonValue* node;
  Mode mode;
  JsonError* error;

  TreeIn at(JsonValue& child) const { return TreeIn{&child, mode, error}; }
  bool content() const { return mode == Mode::content; }

  bool fail(std::string message) const;
  // "invalid type: {found}, expected {expected}" for this node.
  bool fail_invalid_type(std::string_view expected) const;
};

// How a node is named in messages: "null", "integer `1`", "map" and so on.
std::string found_text(const JsonValue& value);

}  // namespace zem::json
