#include "compute/core/src/scheduler/src/evaluate_affected.hpp"

#include "compute/core/crates/compute-graph/src/topo.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/src/agg_prepass/prepass.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/data_tables.hpp"

namespace zem::core::scheduler {

namespace {

void evaluate_in_levels(const RecalcState& state, mirror::DocMirror& mirror, const graph::CellLists& levels,
                        PassCaches& caches, LevelOutput& out, domain::RecalcMetrics& metrics) {
  for (std::span<const CellId> level : levels) {
    caches.refresh_range_cache(level_range_keys(state, level), mirror);
    const OutputMarks marks = OutputMarks::of(out);
    evaluate_level_sequential(state, mirror, level, out, caches, metrics);
    invalidate_written(caches, out, marks);
  }
}

}  // namespace

AffectedOutput evaluate_affected(RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> affected,
                                 Deadline deadline, PassCaches& caches, domain::RecalcMetrics& metrics) {
  AffectedOutput result;
  LevelOutput& out = result.out;
  std::vector<CellId> kept;
  for (CellId c : affected) {
    if (state.formulas.contains(c)) kept.push_back(c);
  }
  MirrorAddresses addresses(mirror);

  // Runs of aggregates: what their ranges need first, then one sweep per run.
  FlatSet<CellId> done;
  std::optional<fn::SumifsCacheSnapshot> snapshot;
  done.reserve(kept.size());
  const std::vector<AggGroup> groups = detect_agg_groups(kept, state, mirror);
  if (!groups.empty()) {
    const FormulaCells formula_cells(state, mirror);
    const SweepInputs inputs{state, mirror, formula_cells, done};
    const std::vector<CellId> pending = collect_pending_range_cells(groups, inputs);
    if (!pending.empty()) {
      graph::TopoOrder order = graph::topo_order_full(state.graph, pending, addresses);
      evaluate_in_levels(state, mirror, order.levels, caches, out, metrics);
      for (CellId c : pending) done.insert(c);
    }
    const OutputMarks marks = OutputMarks::of(out);
    PrepassOutcome prepass = run_pattern_prepass(groups, kept, inputs);
    snapshot = std::move(prepass.snapshot);
    const auto& results = prepass.results;
    metrics.aggPrepassCells += results.size();
    for (const auto& [cell, value] : results) {
      write_bulk_result(mirror, cell, value, out);
      done.insert(cell);
    }
    if (!results.empty()) invalidate_written(caches, out, marks);
  }

  std::vector<CellId> remaining;
  remaining.reserve(kept.size());
  for (CellId c : kept) {
    if (!done.contains(c)) remaining.push_back(c);
  }
  const OutputMarks before_tables = OutputMarks::of(out);
  auto tables = evaluate_data_tables(state, mirror, remaining);
  for (auto& [cell, value] : tables) {
    write_bulk_result(mirror, cell, std::move(value), out);
    done.insert(cell);
  }
  if (!tables.empty()) {
    invalidate_written(caches, out, before_tables);
    std::erase_if(remaining, [&](CellId c) { return done.contains(c); });
  }
  graph::TopoOrder order = graph::topo_order_full(state.graph, remaining, addresses);
  metrics.topoLevels = order.levels.size();
  for (std::size_t i = 0; i < order.levels.size(); ++i) {
    std::span<const CellId> level = order.levels[i];
    caches.refresh_range_cache(level_range_keys(state, level), mirror);
    if (is_past(deadline)) {
      metrics.timedOut = true;
      for (std::size_t j = i; j < order.levels.size(); ++j) time_out_cells(mirror, order.levels[j], out);
      break;
    }
    evaluate_counted_level(state, mirror, level, out, caches, metrics, snapshot ? &*snapshot : nullptr);
  }
  count_projections(out, metrics);
  result.circular = std::move(order.cyclic_cells);
  return result;
}

}  // namespace zem::core::scheduler
