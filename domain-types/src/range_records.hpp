#pragma once

// Rectangles named inside larger arguments: by the identities of their corner
// cells, or by a sheet identity and bounds.

#include <cstdint>
#include <string>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::domain {

struct CellIdRange {
  std::string topLeftCellId;
  std::string bottomRightCellId;
  friend bool operator==(const CellIdRange&, const CellIdRange&) = default;
};

// Keys in snake_case.
struct RangePosRaw {
  cell::SheetId sheet;
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
  friend bool operator==(const RangePosRaw&, const RangePosRaw&) = default;
};

}  // namespace zem::domain
