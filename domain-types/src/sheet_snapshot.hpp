#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain-types/src/cell_data.hpp"

namespace zem::domain {

// One sheet of the workbook an engine is built from.
struct SheetSnapshot {
  std::string id;
  std::string name;
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
  std::vector<CellData> cells;

  friend bool operator==(const SheetSnapshot&, const SheetSnapshot&) = default;
};

}  // namespace zem::domain
