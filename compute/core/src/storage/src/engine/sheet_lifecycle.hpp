#pragma once

// Sheets created in and removed from the document and every engine
// structure that belongs to a sheet.

#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/mutation_result.hpp"
#include "domain-types/src/sheet_snapshot.hpp"

namespace zem::core::store {

// Loads the snapshot into the mirror and registers its formulas; fails on a
// sheet identity that is no UUID, changing nothing.
std::expected<void, ComputeError> register_sheet_formulas(EngineState& state, domain::SheetSnapshot snapshot);

// An empty sheet of 100 rows and 26 columns at the end of the sheet order,
// named `name` or, when it is empty, the first free default name. The name
// is not checked. Gives the sheet's hex identity.
std::expected<std::pair<std::string, domain::MutationResult>, ComputeError> create_sheet(EngineState& state,
                                                                                        std::string_view name);

// Takes the sheet's cells out of the graph and the formula tables, drops it
// from the mirror, and recalculates the formulas that read it.
std::expected<domain::RecalcResult, ComputeError> remove_sheet(EngineState& state, cell::SheetId sheet);

// The sheet removed from the document, the caches and the engine; refused
// for the last sheet.
std::expected<domain::MutationResult, ComputeError> delete_sheet(EngineState& state, cell::SheetId sheet);

}  // namespace zem::core::store
