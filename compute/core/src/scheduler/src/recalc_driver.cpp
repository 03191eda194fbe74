#include "compute/core/src/scheduler/src/recalc_driver.hpp"

#include <chrono>

#include "compute/core/crates/compute-graph/src/topo.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/circular_pass.hpp"
#include "compute/core/src/scheduler/src/evaluate_affected.hpp"
#include "compute/core/src/scheduler/src/level_evaluation.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/scheduler/src/spill_refresh.hpp"

namespace zem::core::scheduler {

namespace {

// The pass's settings in place for its duration, the previous ones back after.
class SettingsForPass {
 public:
  SettingsForPass(RecalcState& state, const RecalcOptions& options) : state_(state), saved_(state.settings) {
    if (options.iterative) state.settings.iterative = *options.iterative;
    if (options.max_iterations) state.settings.max_iterations = *options.max_iterations;
    if (options.max_change) state.settings.max_change = *options.max_change;
  }
  ~SettingsForPass() { state_.settings = saved_; }
  SettingsForPass(const SettingsForPass&) = delete;
  SettingsForPass& operator=(const SettingsForPass&) = delete;

 private:
  RecalcState& state_;
  CalcSettings saved_;
};

// Formulas whose registration failed or was refused as circular, entered
// again without the cycle test: the ordering finds the cycles.
void retry_registrations(RecalcState& state, mirror::DocMirror& mirror) {
  std::vector<std::pair<CellId, std::string>> retry;
  for (const auto& entry : state.formula_texts) {
    if (!state.formulas.contains(entry.key)) retry.emplace_back(entry.key, entry.value);
  }
  for (auto& [cell, text] : retry) {
    std::optional<SheetId> sheet = mirror.sheet_of_cell(cell);
    if (!sheet) continue;
    mirror::mirror_store_result(mirror, cell, value::CellValue());
    register_formula(state, mirror, cell, *sheet, std::move(text), true);
  }
}

// Every formula cell, volatile cell and cell a formula names directly.
graph::OrderedCellSet cells_to_order(const graph::DependencyGraph& graph) {
  const graph::RegisteredCells registered = graph.registered_cells();
  graph::OrderedCellSet cells(2 * (registered.size() + graph.volatile_cells.size()));
  for (CellId c : registered) cells.insert(c);
  for (CellId c : graph.volatile_cells) cells.insert(c);
  for (const auto& entry : graph.precedents) {
    for (const graph::Precedent& p : entry.value) {
      if (p.is_cell()) cells.insert(p.cell_id());
    }
  }
  return cells;
}

Levels as_levels(const graph::CellLists& first, const graph::CellLists& second) {
  Levels levels;
  levels.reserve(first.size() + second.size());
  for (const auto* lists : {&first, &second}) {
    for (std::span<const CellId> level : *lists) levels.emplace_back(level.begin(), level.end());
  }
  return levels;
}

}  // namespace

domain::RecalcResult full_recalc(RecalcState& state, mirror::DocMirror& mirror, const RecalcOptions& options) {
  const SettingsForPass settings(state, options);
  const Deadline deadline = deadline_after(state.budget);
  retry_registrations(state, mirror);

  graph::AffectedTopoOrder order;
  {
    const graph::OrderedCellSet cells = cells_to_order(state.graph);
    MirrorAddresses addresses(mirror);
    graph::PositionLookup lookup{addresses};
    order = graph::topo_order_affected(state.graph, cells, lookup);
  }
  if (!order.cycles.empty()) {
    std::vector<CellId> circular;
    for (CellId c : order.cycles.items()) circular.push_back(c);
    return recalc_with_cycles(state, mirror, circular, deadline);
  }

  clear_pass_caches();
  domain::RecalcResult result;
  result.metrics = starting_metrics(state);
  PassCaches caches;
  LevelOutput out = evaluate_levels(state, mirror, as_levels(order.levels, order.downstream_levels), deadline, caches,
                                    result.metrics);
  result.changedCells = std::move(out.changed);
  result.projectionChanges = std::move(out.projections);
  result.errors = std::move(out.errors);
  if (!out.deltas.empty()) {
    result.metrics.projectionConflicts = std::ranges::count_if(
        out.deltas, [](const ProjectionDelta& d) { return d.before.has_value() && !d.after.has_value(); });
    RecalcDelta refreshed = refresh_range_dependencies(state, mirror, out.deltas, deadline, 0, caches);
    append_all(result.changedCells, std::move(refreshed.changed));
    append_all(result.projectionChanges, std::move(refreshed.projections));
    append_all(result.errors, std::move(refreshed.errors));
  }
  result.metrics.hashmapInserts = state.formulas.size();
  return result;
}

domain::RecalcResult recalc_dependents(RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> changed) {
  std::vector<domain::ChangedCell> entered;
  for (CellId cell : changed) {
    if (state.formulas.contains(cell)) continue;
    if (const value::CellValue* v = mirror::cell_value_by_id(mirror, cell)) {
      if (auto record = make_changed_cell(mirror, cell, *v)) entered.push_back(std::move(*record));
    }
  }
  const std::vector<CellId> affected = order_affected_cells(state.graph, changed, mirror);
  const Deadline deadline = deadline_after(std::chrono::hours(24 * 365));
  clear_pass_caches();

  domain::RecalcResult result;
  result.metrics = starting_metrics(state);
  PassCaches caches;
  AffectedOutput pass = evaluate_affected(state, mirror, affected, deadline, caches, result.metrics);
  std::vector<domain::ChangedCell> merged;
  merged.reserve(affected.size());
  append_all(merged, std::move(pass.out.changed));
  result.projectionChanges = std::move(pass.out.projections);
  result.errors = std::move(pass.out.errors);

  if (!pass.circular.empty()) {
    domain::RecalcResult cyclic = recalc_with_cycles(state, mirror, pass.circular, deadline);
    FlatSet<std::string> reported;
    for (const domain::ChangedCell& c : cyclic.changedCells) reported.insert(c.cellId);
    std::erase_if(merged, [&](const domain::ChangedCell& c) { return reported.contains(c.cellId); });
    append_all(merged, std::move(cyclic.changedCells));
    // The host learns of the cycle from the counters as from a full pass.
    result.metrics.hasCircularRefs = true;
    result.metrics.circularCellCount = cyclic.metrics.circularCellCount;
    result.metrics.iterativeConverged = cyclic.metrics.iterativeConverged;
    result.metrics.iterativeIterations = cyclic.metrics.iterativeIterations;
    result.metrics.iterativeMaxDelta = cyclic.metrics.iterativeMaxDelta;
    append_all(result.projectionChanges, std::move(cyclic.projectionChanges));
    append_all(result.errors, std::move(cyclic.errors));
  }
  if (!pass.out.deltas.empty()) {
    RecalcDelta refreshed = refresh_range_dependencies(state, mirror, pass.out.deltas, deadline, 0, caches);
    append_all(merged, std::move(refreshed.changed));
    append_all(result.projectionChanges, std::move(refreshed.projections));
    append_all(result.errors, std::move(refreshed.errors));
  }
  result.metrics.hashmapInserts = state.formulas.size();

  if (!entered.empty()) {
    FlatSet<std::string> evaluated;
    for (const domain::ChangedCell& c : merged) evaluated.insert(c.cellId);
    std::erase_if(entered, [&](const domain::ChangedCell& c) { return evaluated.contains(c.cellId); });
  }
  result.changedCells = std::move(entered);
  append_all(result.changedCells, std::move(merged));
  return result;
}

}  // namespace zem::core::scheduler
