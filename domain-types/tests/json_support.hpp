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

}  // namespace zem::domain
