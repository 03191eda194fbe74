#pragma once

// The walk over a rectangle of one sheet that range reads and pattern
// searches share: each position that holds something, with its identity,
// value, formula text and display text.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

struct WalkedCell {
  std::optional<cell::CellId> identity;  // absent when read by position
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  value::CellValue value;
  std::optional<std::string> formula_text;
  std::string display_text;
};

// Row by row, columns ascending. A merged position shows its merge's top-left
// cell at its own row and column. Positions past both the sheet's lines and
// the values the engine holds are not visited: they hold nothing.
void walk_range_cells(const core::store::EngineState& state, cell::SheetId sheet, std::uint32_t start_row,
                      std::uint32_t start_col, std::uint32_t end_row, std::uint32_t end_col,
                      const std::function<void(WalkedCell&&)>& consumer);

}  // namespace zem::requests
