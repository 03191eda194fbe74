#pragma once

// A row or column change of one sheet, or new positions for cells, as the
// document store hands it on.

#include <cstdint>
#include <variant>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::domain {

struct InsertRows {
  std::uint32_t at = 0;
  std::uint32_t count = 0;
  std::vector<cell::u128> new_row_ids;
};

struct DeleteRows {
  std::uint32_t at = 0;
  std::uint32_t count = 0;
  std::vector<cell::CellId> deleted_cell_ids;
};

struct InsertCols {
  std::uint32_t at = 0;
  std::uint32_t count = 0;
  std::vector<cell::u128> new_col_ids;
};

struct DeleteCols {
  std::uint32_t at = 0;
  std::uint32_t count = 0;
  std::vector<cell::CellId> deleted_cell_ids;
};

struct PositionUpdate {
  cell::CellId cell;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

struct RemapPositions {
  std::vector<PositionUpdate> updates;
};

using StructureChange = std::variant<InsertRows, DeleteRows, InsertCols, DeleteCols, RemapPositions>;

}  // namespace zem::domain
