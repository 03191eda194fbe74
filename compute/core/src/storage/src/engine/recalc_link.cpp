#include "compute/core/src/storage/src/engine/recalc_link.hpp"

#include <chrono>

#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/evaluate_affected.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/scheduler/src/spill_refresh.hpp"

namespace zem::core::store {

namespace {

constexpr auto kRecalcBudget = std::chrono::seconds(30);

template <class T>
void append(std::vector<T>& to, std::vector<T>&& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

std::expected<domain::RecalcResult, ComputeError> recalc_dependents_of(EngineState& state,
                                                                       std::span<const cell::CellId> changed) {
  domain::RecalcResult result;
  FlatSet<cell::CellId> reported;
  for (cell::CellId id : changed) {
    if (state.recalc.formulas.contains(id) || !reported.insert(id)) continue;
    const value::CellValue* now = mirror::cell_value_by_id(state.mirror, id);
    if (auto record = scheduler::make_changed_cell(state.mirror, id, now ? *now : value::CellValue())) {
      result.changedCells.push_back(std::move(*record));
    }
  }
  const std::vector<cell::CellId> order = scheduler::order_affected_cells(state.recalc.graph, changed, state.mirror);
  const scheduler::Deadline deadline = std::chrono::steady_clock::now() + kRecalcBudget;
  scheduler::clear_pass_caches();
  scheduler::PassCaches caches;
  scheduler::AffectedOutput pass =
      scheduler::evaluate_affected(state.recalc, state.mirror, order, deadline, caches, result.metrics);
  scheduler::RecalcDelta spill =
      scheduler::refresh_range_dependencies(state.recalc, state.mirror, pass.out.deltas, deadline, 0, caches);
  append(result.changedCells, std::move(pass.out.changed));
  append(result.changedCells, std::move(spill.changed));
  append(result.projectionChanges, std::move(pass.out.projections));
  append(result.projectionChanges, std::move(spill.projections));
  append(result.errors, std::move(pass.out.errors));
  append(result.errors, std::move(spill.errors));
  result.metrics.hasCircularRefs = !pass.circular.empty();
  result.metrics.circularCellCount = std::uint32_t(pass.circular.size());
  return result;
}

void register_formulas_bulk(EngineState& state, std::span<const FormulaRegistration> formulas) {
  for (const FormulaRegistration& f : formulas) {
    scheduler::register_formula(state.recalc, state.mirror, f.cell, f.sheet, f.formula, false);
  }
}

}  // namespace zem::core::store
