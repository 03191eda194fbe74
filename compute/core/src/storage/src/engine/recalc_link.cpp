#include "compute/core/src/storage/src/engine/recalc_link.hpp"

#include <vector>

#include "compute/core/src/scheduler/src/parallel_registration.hpp"
#include "compute/core/src/scheduler/src/recalc_driver.hpp"

namespace zem::core::store {

std::expected<domain::RecalcResult, ComputeError> recalc_dependents_of(EngineState& state,
                                                                       std::span<const cell::CellId> changed) {
  return scheduler::recalc_dependents(state.recalc, state.mirror, changed);
}

void register_formulas_bulk(EngineState& state, std::span<const FormulaRegistration> formulas) {
  std::vector<scheduler::FormulaItem> batch;
  batch.reserve(formulas.size());
  for (const FormulaRegistration& f : formulas) batch.push_back({f.cell, f.sheet, f.formula});
  scheduler::register_formulas_parallel(state.recalc, state.mirror, std::move(batch));
}

}  // namespace zem::core::store
