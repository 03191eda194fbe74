#pragma once

#include <cstdint>

namespace zem::domain {

// The top-left cell of a pivot table's output.
struct OutputLocation {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const OutputLocation&, const OutputLocation&) = default;
};

}  // namespace zem::domain
