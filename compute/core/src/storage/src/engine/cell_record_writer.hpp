#pragma once

// Writes cells into their sheets' "cells", "cellGrid" and "cellPos" inside
// one write transaction. A cell is first bound in its sheet's grid index,
// which grows to reach it, and the order arrays are extended to match, so a
// cell beyond the sheet's current lines is stored rather than lost.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

class CellRecordWriter {
 public:
  CellRecordWriter(ydoc::WriteTxn& txn, const doc::DocRoots& roots) : txn_(txn), roots_(roots) {}

  void write(doc::GridIndex& grid, cell::CellId cell, std::uint32_t row, std::uint32_t col,
             const value::CellValue& value, std::optional<std::string_view> formula);

 private:
  struct SheetMaps {
    cell::SheetId sheet;
    std::optional<ydoc::MapRef> cells, grid, pos;
    std::optional<ydoc::ArrayRef> rows, cols;
    // The order arrays' lengths, kept as they are extended.
    std::uint32_t row_count = 0, col_count = 0;
  };
  SheetMaps& maps_of(cell::SheetId sheet);
  void extend_order(std::optional<ydoc::ArrayRef> order, std::uint32_t& length, const doc::GridIndex& grid,
                    doc::LineAxis axis, std::uint32_t wanted);

  ydoc::WriteTxn& txn_;
  const doc::DocRoots& roots_;
  std::vector<SheetMaps> sheets_;
};

}  // namespace zem::core::store
