#include "compute/core/src/scheduler/src/spill_refresh.hpp"

#include "compute/core/crates/compute-graph/src/mutations.hpp"
#include "compute/core/src/eval/src/cache/subexpr_cache.hpp"
#include "compute/core/src/scheduler/src/references.hpp"

namespace zem::core::scheduler {

namespace {

RangeKey area_of(const graph::Projection& p) {
  return RangeKey{p.sheet, p.row, p.col, p.row + std::max(p.rows, 1u) - 1, p.col + std::max(p.cols, 1u) - 1};
}

bool overlaps(const RangeKey& a, const RangeKey& b) {
  return a.sheet == b.sheet && a.r1 <= b.r2 && b.r1 <= a.r2 && a.c1 <= b.c2 && b.c1 <= a.c2;
}

template <class List>
void append(List& to, List& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

RecalcDelta refresh_range_dependencies(RecalcState& state, mirror::DocMirror& mirror,
                                       std::span<const ProjectionDelta> changes, Deadline deadline, unsigned depth,
                                       PassCaches& caches) {
  RecalcDelta delta;
  if (depth > kMaxSpillRefreshDepth || std::chrono::steady_clock::now() > deadline) return delta;
  std::vector<RangeKey> areas;
  for (const ProjectionDelta& change : changes) {
    if (change.after) areas.push_back(area_of(*change.after));
    if (change.before) areas.push_back(area_of(*change.before));
  }
  if (areas.empty()) return delta;

  // Readers of every registered rectangle overlapping an area.
  FlatSet<CellId> seen;
  std::vector<CellId> affected;
  for (const auto& entry : state.graph.range_dependents) {
    if (std::ranges::none_of(areas, [&](const RangeKey& a) { return overlaps(entry.key, a); })) continue;
    for (CellId reader : entry.value) {
      if (seen.insert(reader)) affected.push_back(reader);
    }
  }
  if (affected.empty()) return delta;

  {
    graph::BatchMutations batch(state.graph);
    for (CellId cell : affected) {
      const auto* formula = state.formulas.find(cell);
      std::optional<SheetId> sheet = mirror.sheet_of_cell(cell);
      if (formula == nullptr || !sheet) continue;
      std::optional<mirror::CellPosition> at = mirror.position_of(*sheet, cell);
      ReferenceCollection refs =
          collect_references(formula->value.ast, *sheet, mirror, at ? std::optional(at->row) : std::nullopt);
      batch.replace_precedents(cell, std::move(refs.precedents));
      if (refs.is_volatile) state.graph.volatile_cells.insert(cell);
    }
  }

  // Calls evaluated before the arrays moved read the areas as they were.
  eval::retire_subexpr_cache();
  domain::RecalcMetrics dropped;
  AffectedOutput evaluated = evaluate_affected(state, mirror, affected, deadline, caches, dropped);
  delta.changed = std::move(evaluated.out.changed);
  delta.projections = std::move(evaluated.out.projections);
  delta.errors = std::move(evaluated.out.errors);
  if (evaluated.out.deltas.empty()) return delta;
  RecalcDelta nested = refresh_range_dependencies(state, mirror, evaluated.out.deltas, deadline, depth + 1, caches);
  append(delta.changed, nested.changed);
  append(delta.projections, nested.projections);
  append(delta.errors, nested.errors);
  return delta;
}

}  // namespace zem::core::scheduler
