#pragma once

#include <cstdint>

namespace zem::domain {

// A block of cells by position, both ends included; start <= end always.
struct SheetRange {
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;

  friend bool operator==(const SheetRange&, const SheetRange&) = default;
};

}  // namespace zem::domain
