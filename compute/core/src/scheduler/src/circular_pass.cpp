#include "compute/core/src/scheduler/src/circular_pass.hpp"

#include <algorithm>
#include <deque>
#include <limits>
#include <tuple>

#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/cycle_evaluation.hpp"
#include "compute/core/src/scheduler/src/evaluate_affected.hpp"
#include "compute/core/src/scheduler/src/spill_refresh.hpp"

namespace zem::core::scheduler {

namespace {

using value::CellValue;

// A cell's place in the evaluation order of its group: by sheet order, row
// and column; cells without a position after all others, by identity.
struct OrderKey {
  bool unplaced = true;
  std::uint64_t sheet_rank = 0;
  std::uint32_t row = 0, col = 0;
  cell::u128 id = 0;
  friend bool operator<(const OrderKey& a, const OrderKey& b) {
    return std::tie(a.unplaced, a.sheet_rank, a.row, a.col, a.id) <
           std::tie(b.unplaced, b.sheet_rank, b.row, b.col, b.id);
  }
};

OrderKey order_key(const RecalcState& state, const mirror::DocMirror& mirror, CellId cell) {
  OrderKey key;
  key.id = cell.value;
  std::optional<SheetId> sheet = mirror.sheet_of_cell(cell);
  if (!sheet) return key;
  std::optional<mirror::CellPosition> at = mirror.position_of(*sheet, cell);
  if (!at) return key;
  const auto* rank = state.sheet_order.find(*sheet);
  key.unplaced = false;
  key.sheet_rank = rank != nullptr ? rank->value : std::numeric_limits<std::uint64_t>::max();
  key.row = at->row;
  key.col = at->col;
  return key;
}

// The members of the group, each once, in the order first given.
class CircularSet {
 public:
  bool add(CellId cell) {
    auto [entry, created] = index_.try_emplace(cell);
    if (created) {
      entry->value = std::uint32_t(members_.size());
      members_.push_back(cell);
    }
    return created;
  }
  std::optional<std::uint32_t> index_of(CellId cell) const {
    const auto* entry = index_.find(cell);
    return entry != nullptr ? std::optional(entry->value) : std::nullopt;
  }
  bool contains(CellId cell) const { return index_.contains(cell); }
  const std::vector<CellId>& members() const { return members_; }

 private:
  FlatMap<CellId, std::uint32_t> index_;
  std::vector<CellId> members_;
};

// Kahn's order over the single-cell references inside the group, ready
// cells taken by position; what never becomes ready follows by position.
std::vector<CellId> evaluation_order(const RecalcState& state, const mirror::DocMirror& mirror, const CircularSet& s) {
  const std::vector<CellId>& members = s.members();
  const std::size_t n = members.size();
  std::vector<OrderKey> keys(n);
  std::vector<std::uint32_t> in_degree(n, 0);
  std::vector<std::vector<std::uint32_t>> successors(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    keys[i] = order_key(state, mirror, members[i]);
    const graph::PrecedentList* list = state.graph.precedents_of(members[i]);
    if (list == nullptr) continue;
    for (const graph::Precedent& p : *list) {
      if (!p.is_cell()) continue;
      if (std::optional<std::uint32_t> j = s.index_of(p.cell_id())) {
        ++in_degree[i];
        successors[*j].push_back(i);
      }
    }
  }
  auto by_position = [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; };
  std::vector<std::uint32_t> ready;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (in_degree[i] == 0) ready.push_back(i);
  }
  std::ranges::sort(ready, by_position);
  std::deque<std::uint32_t> queue(ready.begin(), ready.end());
  std::vector<bool> placed(n, false);
  std::vector<CellId> order;
  order.reserve(n);
  while (!queue.empty()) {
    const std::uint32_t i = queue.front();
    queue.pop_front();
    placed[i] = true;
    order.push_back(members[i]);
    ready.clear();
    for (std::uint32_t j : successors[i]) {
      if (--in_degree[j] == 0) ready.push_back(j);
    }
    std::ranges::sort(ready, by_position);
    queue.insert(queue.end(), ready.begin(), ready.end());
  }
  if (order.size() < n) {
    std::vector<std::uint32_t> rest;
    for (std::uint32_t i = 0; i < n; ++i) {
      if (!placed[i]) rest.push_back(i);
    }
    std::ranges::sort(rest, by_position);
    for (std::uint32_t i : rest) order.push_back(members[i]);
  }
  return order;
}

// Cells holding nothing start from 0; what they hold is the starting point otherwise.
void seed(mirror::DocMirror& mirror, std::span<const CellId> cells) {
  for (CellId cell : cells) {
    const CellValue* v = mirror::cell_value_by_id(mirror, cell);
    if (v == nullptr || v->is_null()) mirror::mirror_store_result(mirror, cell, CellValue::number(0));
  }
}

std::optional<CycleRunResult> evaluate_group(const RecalcState& state, mirror::DocMirror& mirror,
                                             std::span<const CellId> cells) {
  if (state.settings.iterative) return iterate_cycle(state, mirror, cells);
  evaluate_cycle_once(state, mirror, cells);
  return std::nullopt;
}

}  // namespace

domain::RecalcResult recalc_with_cycles(RecalcState& state, mirror::DocMirror& mirror,
                                        std::span<const CellId> circular, Deadline deadline) {
  clear_pass_caches();
  CircularSet s;
  for (CellId cell : circular) s.add(cell);
  const std::vector<CellId> order = evaluation_order(state, mirror, s);
  seed(mirror, order);
  std::optional<CycleRunResult> run = evaluate_group(state, mirror, order);

  domain::RecalcResult result;
  for (CellId cell : order) {
    const CellValue* v = mirror::cell_value_by_id(mirror, cell);
    const bool unresolved = v == nullptr || v->is_null();
    auto record = make_changed_cell(mirror, cell, unresolved ? CellValue::error(value::CellErrorKind::Circ) : *v);
    if (!record) continue;
    if (unresolved) result.errors.push_back({record->cellId, record->sheetId, "Circular reference detected"});
    result.changedCells.push_back(std::move(*record));
  }

  // Every other formula cell, by levels.
  clear_pass_caches();
  FlatSet<CellId> rest;
  for (const auto& entry : state.formulas) {
    if (!s.contains(entry.key)) rest.insert(entry.key);
  }
  std::vector<CellId> rest_list(rest.begin(), rest.end());
  std::vector<CellId> rest_order = order_affected_cells(state.graph, rest_list, mirror);
  std::erase_if(rest_order, [&](CellId c) { return !rest.contains(c) || !state.formulas.contains(c); });
  PassCaches caches;
  domain::RecalcMetrics ignored;
  AffectedOutput levels = evaluate_affected(state, mirror, rest_order, deadline, caches, ignored);

  std::vector<CellId> joined;
  for (CellId cell : levels.circular) {
    if (s.add(cell)) joined.push_back(cell);
  }
  if (!joined.empty()) {
    seed(mirror, joined);
    if (std::optional<CycleRunResult> again = evaluate_group(state, mirror, s.members())) run = again;
  }

  append_all(result.changedCells, std::move(levels.out.changed));
  append_all(result.projectionChanges, std::move(levels.out.projections));
  append_all(result.errors, std::move(levels.out.errors));
  if (!levels.out.deltas.empty()) {
    RecalcDelta refreshed = refresh_range_dependencies(state, mirror, levels.out.deltas, deadline, 0, caches);
    append_all(result.changedCells, std::move(refreshed.changed));
    append_all(result.projectionChanges, std::move(refreshed.projections));
    append_all(result.errors, std::move(refreshed.errors));
  }

  domain::RecalcMetrics& m = result.metrics;
  m.hasCircularRefs = true;
  m.circularCellCount = std::uint32_t(std::min<std::size_t>(s.members().size(), UINT32_MAX));
  if (run) {
    m.iterativeConverged = run->converged;
    m.iterativeIterations = run->iterations;
    m.iterativeMaxDelta = run->max_delta;
  }
  return result;
}

}  // namespace zem::core::scheduler
