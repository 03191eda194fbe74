#pragma once

// Placing the references of identity formulas while a batch writes them:
// cells the batch places are at their new positions, every other cell where
// the mirror holds it. Rows and columns by identity are never placed, so
// whole-row and whole-column references print as "#REF!".

#include <optional>
#include <string>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::core::store {

class BatchRefResolver final : public parser::PositionLookup {
 public:
  BatchRefResolver(const mirror::DocMirror& mirror, cell::SheetId current,
                   const FlatMap<cell::CellId, parser::CellAddress>& placed)
      : mirror_(mirror), current_(current), placed_(placed) {}

  std::optional<parser::CellAddress> cell_address(cell::CellId cell) const override;
  std::optional<std::uint32_t> row_index(parser::LineId) const override { return std::nullopt; }
  std::optional<std::uint32_t> column_index(parser::LineId) const override { return std::nullopt; }
  std::optional<std::string> sheet_name(cell::SheetId sheet) const override;
  cell::SheetId current_sheet() const override { return current_; }

 private:
  const mirror::DocMirror& mirror_;
  cell::SheetId current_;
  const FlatMap<cell::CellId, parser::CellAddress>& placed_;
};

}  // namespace zem::core::store
