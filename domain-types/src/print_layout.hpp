#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace zem::domain {

// The printed area of a sheet, inclusive.
struct PrintRange {
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
  friend bool operator==(const PrintRange&, const PrintRange&) = default;
};

// Rows and columns repeated on every printed page, as (first, last).
struct PrintTitles {
  std::optional<std::pair<std::uint32_t, std::uint32_t>> repeatRows;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> repeatCols;
  friend bool operator==(const PrintTitles&, const PrintTitles&) = default;
};

// A manual page break: the row or column it stands at and the cells it spans.
struct PageBreakEntry {
  std::uint32_t id = 0;
  std::uint32_t min = 0;
  std::uint32_t max = 0;
  bool manual = false;
  bool pt = false;
  friend bool operator==(const PageBreakEntry&, const PageBreakEntry&) = default;
};

}  // namespace zem::domain
