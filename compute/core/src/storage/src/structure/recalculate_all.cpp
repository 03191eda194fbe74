#include "compute/core/src/storage/src/structure/recalculate_all.hpp"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/evaluate_affected.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/scheduler/src/spill_refresh.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"

namespace zem::core::store {

namespace {

template <class T>
void append(std::vector<T>& to, std::vector<T>&& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Registers again from its text every formula whose registration was
// refused; their keys come back.
std::vector<cell::CellId> register_refused_formulas(scheduler::RecalcState& state, mirror::DocMirror& mirror) {
  std::vector<std::pair<cell::CellId, cell::SheetId>> refused;
  for (const auto& entry : state.formula_texts) {
    if (state.formulas.contains(entry.key) || mirror.names.name_ids.contains(entry.key)) continue;
    if (std::optional<cell::SheetId> sheet = mirror.sheet_of_cell(entry.key)) refused.emplace_back(entry.key, *sheet);
  }
  std::vector<cell::CellId> keys;
  for (const auto& [cell, sheet] : refused) {
    std::string text = state.formula_texts.find(cell)->value;
    scheduler::register_formula(state, mirror, cell, sheet, std::move(text), false);
    keys.push_back(cell);
  }
  return keys;
}

// Evaluates the cells in the order given, with the spill refresh after.
std::expected<domain::RecalcResult, ComputeError> evaluate(scheduler::RecalcState& state, mirror::DocMirror& mirror,
                                                           std::span<const cell::CellId> cells) {
  scheduler::clear_pass_caches();
  scheduler::PassCaches caches;
  domain::RecalcResult result = new_recalc_result();
  // The time budget belongs to the scheduler's driver; a day stands for none.
  const scheduler::Deadline unbounded = std::chrono::steady_clock::now() + std::chrono::hours(24);
  scheduler::AffectedOutput pass = scheduler::evaluate_affected(state, mirror, cells, unbounded, caches, result.metrics);
  if (!pass.circular.empty()) {
    return std::unexpected(ComputeError{
        ComputeError::Kind::Eval,
        fmt::format("{} formulas on circular references cannot be recalculated yet: the pass over cycles is not built",
                    pass.circular.size())});
  }
  if (!pass.out.deltas.empty()) {
    scheduler::RecalcDelta spills =
        scheduler::refresh_range_dependencies(state, mirror, pass.out.deltas, unbounded, 0, caches);
    append(pass.out.changed, std::move(spills.changed));
    append(pass.out.projections, std::move(spills.projections));
    append(pass.out.errors, std::move(spills.errors));
  }
  result.changedCells = std::move(pass.out.changed);
  result.projectionChanges = std::move(pass.out.projections);
  result.errors = std::move(pass.out.errors);
  return result;
}

}  // namespace

std::expected<domain::RecalcResult, ComputeError> recalculate_all(scheduler::RecalcState& state,
                                                                  mirror::DocMirror& mirror) {
  register_refused_formulas(state, mirror);
  std::vector<cell::CellId> every;
  every.reserve(state.formulas.size());
  for (const auto& entry : state.formulas) every.push_back(entry.key);
  return evaluate(state, mirror, every);
}

std::expected<domain::RecalcResult, ComputeError> recalculate_reached(scheduler::RecalcState& state,
                                                                      mirror::DocMirror& mirror,
                                                                      std::span<const cell::CellId> changed) {
  std::vector<cell::CellId> reached = register_refused_formulas(state, mirror);
  reached.insert(reached.end(), changed.begin(), changed.end());
  const std::vector<cell::CellId> order = scheduler::order_affected_cells(state.graph, reached, mirror);
  return evaluate(state, mirror, order);
}

}  // namespace zem::core::store
