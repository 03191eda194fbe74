#pragma once

#include <cstdint>
#include <string>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::domain {

// A block of cells by position, both ends included; start <= end always.
struct SheetRange {
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;

  friend bool operator==(const SheetRange&, const SheetRange&) = default;
};

// A block of cells by the identities of its corner cells, carried unchecked.
struct CellIdRange {
  std::string topLeftCellId;
  std::string bottomRightCellId;

  friend bool operator==(const CellIdRange&, const CellIdRange&) = default;
};

// A block of cells on a named sheet, as rule requests carry it.
struct RangePosRaw {
  cell::SheetId sheet;
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;

  friend bool operator==(const RangePosRaw&, const RangePosRaw&) = default;
};

}  // namespace zem::domain
