#pragma once

// Queries of what a sheet holds, by position, by identity and over ranges.
// None of them writes; what is missing gives the query's empty answer.

#include <cstdint>
#include <string>

#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

using core::store::EngineState;
using cell::SheetId;

// The stored cell at a position (with the engine's formula text), else the
// value the engine alone holds there, else "null".
std::string cell_data(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
// The stored cell of an identity given as hex text, exactly as stored; "null" when none.
std::string cell_data_by_id_hex(EngineState& state, SheetId sheet, std::string cell_id_hex);
// Every cell the sheet's "cellPos" places, in the document map's order.
std::string all_cells_doc(EngineState& state, SheetId sheet);
// One element per position of the rectangle, row by row.
std::string cells_in_range_doc(EngineState& state, SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                               std::uint32_t end_row, std::uint32_t end_col);

// The entries of the sheet's "cells" map.
std::uint64_t cell_count(EngineState& state, SheetId sheet);
// The identity bound at a position, as a JSON string, or "null": from the
// engine's grid index alone, or with the document's "cellGrid".
std::string cell_id_at(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
std::string cell_id_at_doc(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
// Where the engine holds a cell: sheet, sheet name, row and column; "null" when it does not.
std::string cell_position(EngineState& state, SheetId ignored, std::string cell_id_hex);
// The identities bound inside the rectangle, row by row.
std::string cells_in_range(EngineState& state, SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                           std::uint32_t end_row, std::uint32_t end_col);

}  // namespace zem::requests
