#pragma once

// The sparkline and hyperlink marks of many cells, read in one transaction.
// Nothing else may open a transaction while a CellMarks lives: a thread must
// not take the document's read lock twice.

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

class CellMarks {
 public:
  CellMarks(const ydoc::Doc& doc, ydoc::MapRef sheets);
  // 0x20 when a sparkline is anchored at the position, 0x40 when the cell's
  // entry holds a hyperlink text (even an empty one).
  std::uint16_t flags(cell::SheetId sheet, std::optional<cell::CellId> cell, std::uint32_t row, std::uint32_t col);

 private:
  struct SheetMaps {
    std::optional<ydoc::MapRef> cells;
    std::optional<ydoc::MapRef> sparklines;
  };
  const SheetMaps& maps(cell::SheetId sheet);

  ydoc::ReadTxn txn_;
  ydoc::MapRef sheets_;
  std::unordered_map<cell::SheetId, SheetMaps> maps_;
};

}  // namespace zem::core::store
