#pragma once

// A held cell's place: its sheet, that sheet's name and its row and column.

#include <optional>
#include <string>
#include <string_view>

#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

// None for a text that is no identity, a cell the engine does not hold or does not place.
std::optional<std::string> cell_position_json(const core::store::EngineState& state, std::string_view cell_id_hex);

}  // namespace zem::requests
