#pragma once

// Cells written during a pass, by sheet and column, so that whether a
// rectangle holds one costs a few searches rather than a look at every
// written cell.

#include <cstdint>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::scheduler {

class WrittenCells {
 public:
  // Whether the cell was new.
  bool add(cell::SheetId sheet, std::uint32_t row, std::uint32_t col);
  bool any_in(const graph::RangeKey& rect) const;
  bool empty() const { return cells_.empty(); }

 private:
  struct Column {
    std::vector<std::uint32_t> rows;  // sorted on demand
    bool sorted = true;
  };
  bool column_has(const Column& column, std::uint32_t r1, std::uint32_t r2) const;

  FlatSet<graph::RangeKey> cells_;
  mutable FlatMap<mirror::ColumnKey, Column> columns_;
  FlatMap<cell::SheetId, std::vector<std::uint32_t>> columns_of_sheet_;
};

}  // namespace zem::core::scheduler
