#pragma once

// The workbook's sheets as a front end lists and shows them: order,
// visibility, names, tab colours and window state. Nothing here writes.

#include <cstdint>
#include <string>

#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::requests {

using core::store::EngineState;
using cell::SheetId;

std::string sheet_meta(EngineState& state, SheetId sheet);
std::string sheet_name(EngineState& state, SheetId sheet);
std::string sheet_index(EngineState& state, SheetId sheet);
std::string all_sheet_ids(EngineState& state);
std::string hidden_sheet_ids(EngineState& state);
std::string visible_sheet_ids(EngineState& state);
std::uint32_t count_visible_sheets(EngineState& state);
std::string first_sheet_id(EngineState& state);
bool is_sheet_hidden(EngineState& state, SheetId sheet);
std::string tab_color(EngineState& state, SheetId sheet);
std::string view_options(EngineState& state, SheetId sheet);
std::string scroll_position(EngineState& state, SheetId sheet);

}  // namespace zem::requests
