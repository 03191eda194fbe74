#pragma once

// Where identities are now, for rendering stored formulas: cells where the
// mirror places them, else through the grid indexes (which know every
// identity, empty cells included); rows and columns through the grid
// indexes; sheet names through the mirror.

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::core::store {

class GridPositionLookup final : public parser::PositionLookup {
 public:
  GridPositionLookup(const EngineState& state, cell::SheetId current) : state_(state), current_(current) {}
  std::optional<parser::CellAddress> cell_address(cell::CellId cell) const override;
  std::optional<std::uint32_t> row_index(parser::LineId row) const override;
  std::optional<std::uint32_t> column_index(parser::LineId col) const override;
  std::optional<std::string> sheet_name(cell::SheetId sheet) const override;
  cell::SheetId current_sheet() const override { return current_; }

 private:
  const EngineState& state_;
  cell::SheetId current_;
};

}  // namespace zem::core::store
