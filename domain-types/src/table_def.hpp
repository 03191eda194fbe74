#pragma once

// A table's compact definition: the geometry structured references resolve
// against. Corners are kept as given, even when start lies after end.

#include <cstdint>
#include <string>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::domain {

struct TableDef {
  std::string name;
  std::vector<std::string> columns;
  cell::SheetId sheet;
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
  bool has_headers = false;
  bool has_totals = false;

  friend bool operator==(const TableDef&, const TableDef&) = default;
};

}  // namespace zem::domain
