#pragma once

#include <cstddef>
#include <string>

namespace zem::json {

// A reading or writing failure: one message, and for JSON text the line and
// column (from 1) where the reader stood. A position, once stamped, stays.
struct JsonError {
  std::string message;
  std::size_t line = 0;
  std::size_t column = 0;
  bool positioned = false;

  // "{} at line {} column {}" when positioned, else the message alone.
  std::string display() const;

  friend bool operator==(const JsonError&, const JsonError&) = default;
};

}  // namespace zem::json
