#pragma once

// After rows or columns of a sheet moved: every registered formula's tree
// brought in line, formula and name texts rendered again from their identity
// form, the dependency graph brought in line from the trees in one batch, and
// what the change reached recalculated. Formulas whose lists name cells by
// identity alone keep their lists and values; the others are registered again.
// With spilled arrays or data tables, or for re-bound cells, the whole graph
// is rebuilt and everything recalculated.

#include <expected>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "domain-types/src/structure_change.hpp"

namespace zem::core::store {

// Runs before the change: a deletion may remove the cell that holds a
// whole-column or whole-row range's corner, so such corners are held by
// position. Changes no formula's meaning; harmless when the change is refused.
void pin_line_ranges_before(EngineState& state, const domain::StructureChange& change);

// Runs once the grid index and the mirror hold the change. Formulas of cells
// the change removed are forgotten.
std::expected<domain::RecalcResult, ComputeError> reregister_all_formulas(EngineState& state, cell::SheetId sheet,
                                                                          const domain::StructureChange& change);

}  // namespace zem::core::store
