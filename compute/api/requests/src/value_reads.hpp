#pragma once

// What a cell shows and holds now, and what a formula would give if entered now.

#include <cstdint>
#include <expected>
#include <string>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

using core::store::EngineState;
using cell::SheetId;

// The current value under the cell's effective number format; empty when there is none.
std::string display_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
// The current value as a typed JSON object, or "null".
std::string effective_value(EngineState& state, SheetId sheet, std::uint32_t row, std::uint32_t col);
// A formula evaluated against the values held now, in the context of the sheet's first cell.
std::expected<value::CellValue, ComputeError> evaluate_expression(EngineState& state, SheetId sheet,
                                                                  std::string expression);

}  // namespace zem::requests
