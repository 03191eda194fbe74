#pragma once

// The scheduler operations the write path calls: the recalculation of what
// depends on changed cells, and the registration of many formulas at once.

#include <expected>
#include <span>
#include <string>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::store {

// The changed cells as they now are, then every formula they affect, with
// circular groups iterated as the workbook's settings say.
std::expected<domain::RecalcResult, ComputeError> recalc_dependents_of(EngineState& state,
                                                                       std::span<const cell::CellId> changed);

struct FormulaRegistration {
  cell::CellId cell;
  cell::SheetId sheet;
  std::string formula;
};
void register_formulas_bulk(EngineState& state, std::span<const FormulaRegistration> formulas);

}  // namespace zem::core::store
