#pragma once

// Where the rest of a long JSON array may be cut, so that its elements can be
// read side by side: the text is scanned in pieces on the worker pool, each
// piece learning from those before it whether it starts inside a string and
// how deeply nested. Only cuts are found here; the reader that reads the
// parts checks the text, so text that is not JSON at worst gives cuts whose
// parts fail to read.

#include <cstddef>
#include <optional>
#include <vector>

namespace zem::json {

struct ListParts {
  struct Part {
    const char* begin;  // just after a separating comma
    std::size_t elements;
  };
  std::vector<Part> parts;  // each part ends where the next begins, less its comma
  const char* close;        // the array's closing bracket
};

// From `comma`, a comma that separates two elements of an array, to `end`;
// none when no closing bracket is found or the text is too short to cut.
std::optional<ListParts> cut_list(const char* comma, const char* end);

}  // namespace zem::json
