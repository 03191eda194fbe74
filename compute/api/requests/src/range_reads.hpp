#pragma once

// The text a user edits in a cell, a rectangle of cells with identities and
// display texts, and the positions of cells given by identity.

#include <cstdint>
#include <string>
#include <vector>

#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

using core::store::EngineState;
using cell::SheetId;

// "=" and the formula for a formula cell, else the value as plain text.
std::string raw_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
// The JSON array of range cell objects, row by row; "[]" for a rectangle given upside down.
std::string range_with_identity(EngineState& state, SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                                std::uint32_t end_row, std::uint32_t end_col);
// One position object or null per identity text, in the order given.
std::string resolve_cell_positions(EngineState& state, std::vector<std::string> cell_id_hexes);

}  // namespace zem::requests
