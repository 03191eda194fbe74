#pragma once

// One cell read back after an edit: its value, its raw content, its format
// with display text, its editor text and a formula by identity.

#include <cstdint>
#include <string>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

using core::store::EngineState;
using cell::SheetId;

value::CellValue cell_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
// {"raw":..,"formula"?,"computed"?} or "null".
std::string raw_cell_data(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col,
                          bool include_formula);
// {"value":..,"formula":..,"format":{..},"formatted":..} or "null".
std::string cell_info(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
std::string value_for_editing(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
// The registered formula text exactly as stored, as a JSON string, or "null".
std::string formula(EngineState& state, cell::CellId cell);

}  // namespace zem::requests
