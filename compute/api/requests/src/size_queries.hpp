#pragma once

// Column widths, default sizes, hidden rows and columns and frozen panes, in
// the units the document stores (characters, points) and in pixels.

#include <cstdint>
#include <string>

#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

using core::store::EngineState;
using cell::SheetId;

// Width batches stop at the last column any sheet can have: positions past it
// answer the default, and a range reaching to the end of the 32-bit space
// would otherwise ask for billions of entries.
inline constexpr std::uint32_t last_sheet_column = 16383;

double col_width_chars(EngineState& state, SheetId sheet, std::uint32_t col);
double col_width_px(EngineState& state, SheetId sheet, std::uint32_t col);
std::string col_widths_chars(EngineState& state, SheetId sheet, std::uint32_t start_col, std::uint32_t end_col);
std::string col_widths_px(EngineState& state, SheetId sheet, std::uint32_t start_col, std::uint32_t end_col);
double default_col_width_chars(EngineState& state, SheetId sheet);
double default_col_width_px(EngineState& state, SheetId sheet);
double default_row_height_px(EngineState& state, SheetId sheet);
std::string hidden_rows(EngineState& state, SheetId sheet);
std::string hidden_columns(EngineState& state, SheetId sheet);
std::string frozen_panes(EngineState& state, SheetId sheet);

}  // namespace zem::requests
