#pragma once

// Reads of the engine state that several queries share.

#include <cstdint>
#include <string>

#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

// The sheet's grid index, when the engine holds one.
const doc::GridIndex* cached_grid_index(const core::store::EngineState& state, cell::SheetId sheet);

// The number-format code that shows the cell: its effective format's, or for
// a cell left at General, the one its formula's references lend it; "General"
// when there is none.
std::string display_format_code(const core::store::EngineState& state, cell::SheetId sheet, std::uint32_t row,
                                std::uint32_t col);

}  // namespace zem::requests
