#include "compute/core/src/scheduler/src/evaluate_affected.hpp"

#include "compute/core/crates/compute-graph/src/topo.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/src/agg_prepass/prepass.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/data_tables.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::scheduler {

namespace {

// The union of the rectangles the cells read, once each.
std::vector<RangeKey> level_range_keys(const RecalcState& state, std::span<const CellId> cells) {
  FlatSet<RangeKey> seen;
  std::vector<RangeKey> keys;
  for (CellId c : cells) {
    const auto* reads = state.range_reads.find(c);
    if (reads == nullptr) continue;
    for (const RangeKey& k : reads->value) {
      if (seen.insert(k)) keys.push_back(k);
    }
  }
  return keys;
}

SheetId sheet_of_text(const std::string& text) {
  auto bytes = uuid::parse(text);
  return bytes ? SheetId(uuid::to_u128(*bytes)) : SheetId();
}

// What the records appended since the marks wrote drops from the pass's caches.
void invalidate_level(PassCaches& caches, const LevelOutput& out, std::size_t changed_mark, std::size_t delta_mark,
                      std::size_t projection_mark) {
  std::vector<WrittenCell> cells;
  for (std::size_t i = changed_mark; i < out.changed.size(); ++i) {
    const domain::ChangedCell& c = out.changed[i];
    cells.push_back({sheet_of_text(c.sheetId), c.row, c.col});
  }
  caches.invalidate_written_cells(cells);
  std::vector<RangeKey> rects;
  for (std::size_t i = delta_mark; i < out.deltas.size(); ++i) {
    if (const auto& p = out.deltas[i].after) {
      rects.push_back({p->sheet, p->row, p->col, p->row + std::max(p->rows, 1u) - 1, p->col + std::max(p->cols, 1u) - 1});
    }
  }
  caches.invalidate_written_rectangles(rects);
  for (std::size_t i = projection_mark; i < out.projections.size(); ++i) {
    const domain::ProjectionChange& change = out.projections[i];
    const SheetId sheet = sheet_of_text(change.sheetId);
    for (const domain::ProjectionCell& cell : change.projectionCells) caches.columns.remove(sheet, cell.col);
  }
}

void evaluate_in_levels(const RecalcState& state, mirror::DocMirror& mirror, const graph::CellLists& levels,
                        PassCaches& caches, LevelOutput& out, domain::RecalcMetrics& metrics) {
  for (std::span<const CellId> level : levels) {
    const std::vector<RangeKey> keys = level_range_keys(state, level);
    caches.refresh_range_cache(keys, mirror);
    const std::size_t changed = out.changed.size(), deltas = out.deltas.size(), projections = out.projections.size();
    evaluate_level_sequential(state, mirror, level, out, caches, metrics);
    invalidate_level(caches, out, changed, deltas, projections);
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
    const std::size_t changed = out.changed.size();
    PrepassOutcome prepass = run_pattern_prepass(groups, kept, inputs);
    snapshot = std::move(prepass.snapshot);
    const auto& results = prepass.results;
    metrics.aggPrepassCells += results.size();
    for (const auto& [cell, value] : results) {
      write_bulk_result(mirror, cell, value, out);
      done.insert(cell);
    }
    if (!results.empty()) invalidate_level(caches, out, changed, out.deltas.size(), out.projections.size());
  }

  std::vector<CellId> remaining;
  remaining.reserve(kept.size());
  for (CellId c : kept) {
    if (!done.contains(c)) remaining.push_back(c);
  }
  const std::size_t changed_before_tables = out.changed.size();
  auto tables = evaluate_data_tables(state, mirror, remaining);
  for (auto& [cell, value] : tables) {
    write_bulk_result(mirror, cell, std::move(value), out);
    done.insert(cell);
  }
  if (!tables.empty()) {
    invalidate_level(caches, out, changed_before_tables, out.deltas.size(), out.projections.size());
    std::erase_if(remaining, [&](CellId c) { return done.contains(c); });
  }
  graph::TopoOrder order = graph::topo_order_full(state.graph, remaining, addresses);
  metrics.topoLevels = order.levels.size();
  for (std::size_t i = 0; i < order.levels.size(); ++i) {
    std::span<const CellId> level = order.levels[i];
    caches.refresh_range_cache(level_range_keys(state, level), mirror);
    if (std::chrono::steady_clock::now() > deadline) {
      metrics.timedOut = true;
      for (std::size_t j = i; j < order.levels.size(); ++j) {
        for (CellId c : order.levels[j]) {
          const value::CellValue timed_out = value::CellValue::error(value::CellErrorKind::Calc);
          mirror::mirror_store_result(mirror, c, timed_out);
          if (auto record = make_changed_cell(mirror, c, timed_out)) {
            out.errors.push_back({record->cellId, record->sheetId, "Recalculation timeout exceeded"});
            out.changed.push_back(std::move(*record));
          }
        }
      }
      break;
    }
    const std::size_t changed = out.changed.size(), deltas = out.deltas.size(), projections = out.projections.size();
    if (level.size() < kParallelLevelSize) {
      ++metrics.levelsSequential;
      evaluate_level_sequential(state, mirror, level, out, caches, metrics);
    } else {
      ++metrics.levelsParallel;
      metrics.parallelBatchCells += level.size();
      evaluate_level_parallel(state, mirror, level, out, caches, metrics, snapshot ? &*snapshot : nullptr);
    }
    invalidate_level(caches, out, changed, deltas, projections);
  }
  for (const ProjectionDelta& d : out.deltas) {
    if (d.after) {
      ++metrics.projectionsRegistered;
    } else if (d.before) {
      ++metrics.projectionConflicts;
    }
  }
  metrics.projectionsMaterialized += out.projections.size();
  result.circular = std::move(order.cyclic_cells);
  return result;
}

}  // namespace zem::core::scheduler
