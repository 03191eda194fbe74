#pragma once

// Registering, moving, listing and dropping the rectangles the front end shows.

#include <cstdint>
#include <expected>
#include <string>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/mutation_result.hpp"

namespace zem::requests {

using core::store::EngineState;
using cell::SheetId;
using Changed = std::expected<domain::MutationResult, ComputeError>;

// A new entry, or the id's entry moved to the sheet and bounds with its palette count cleared.
Changed register_viewport(EngineState& state, std::string viewport_id, SheetId sheet, std::uint32_t start_row,
                          std::uint32_t start_col, std::uint32_t end_row, std::uint32_t end_col);
Changed unregister_viewport(EngineState& state, std::string viewport_id);
// Only an existing entry's bounds change.
Changed update_viewport_bounds(EngineState& state, std::string viewport_id, std::uint32_t start_row,
                               std::uint32_t start_col, std::uint32_t end_row, std::uint32_t end_col);
// Every entry of the sheet, its fetch record included.
Changed reset_sheet_viewports(EngineState& state, SheetId sheet);
// [[id, sheet, start_row, start_col, end_row, end_col], ...]
std::string registered_viewports(EngineState& state);

}  // namespace zem::requests
