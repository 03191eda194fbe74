#include "compute/core/src/scheduler/src/agg_prepass/prepass.hpp"

#include <algorithm>

#include "compute/core/src/scheduler/src/agg_prepass/sumifs_warming.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"

namespace zem::core::scheduler {

namespace {

struct Candidate {
  AggShape shape;
  CellId cell;
  graph::CellAddress at;
};

bool extends(const Candidate& run_first, const Candidate& previous, const Candidate& next) {
  return next.at.sheet == run_first.at.sheet && next.at.col == run_first.at.col && next.at.row == previous.at.row + 1 &&
         next.shape.pattern == run_first.shape.pattern && next.shape.wrapper == run_first.shape.wrapper;
}

}  // namespace

std::vector<AggGroup> detect_agg_groups(std::span<const CellId> cells, const RecalcState& state,
                                        const mirror::DocMirror& mirror) {
  std::vector<Candidate> candidates;
  candidates.reserve(cells.size());
  AddressResolver resolver(mirror);
  for (CellId cell : cells) {
    const auto* formula = state.formulas.find(cell);
    if (formula == nullptr) continue;
    std::optional<graph::CellAddress> at = cell_address(mirror, cell);
    if (!at) continue;
    if (auto shape = detect_candidate(formula->value.ast, at->row, resolver)) {
      candidates.push_back({std::move(*shape), cell, *at});
    }
  }
  // Sorted by place through a list of indexes: candidates are large to move.
  std::vector<std::uint32_t> order(candidates.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::sort(order, [&](std::uint32_t x, std::uint32_t y) {
    const graph::CellAddress &a = candidates[x].at, &b = candidates[y].at;
    if (a.sheet != b.sheet) return a.sheet.value < b.sheet.value;
    return a.col != b.col ? a.col < b.col : a.row < b.row;
  });
  std::vector<AggGroup> groups;
  for (std::size_t begin = 0; begin < order.size();) {
    const Candidate& first = candidates[order[begin]];
    std::size_t end = begin + 1;
    while (end < order.size() && extends(first, candidates[order[end - 1]], candidates[order[end]])) ++end;
    if (end - begin >= kMinGroupSize) {
      AggGroup g{first.shape.pattern, first.shape.wrapper, first.at.sheet, first.at.col, first.at.row, {}};
      g.members.reserve(end - begin);
      for (std::size_t i = begin; i < end; ++i) g.members.push_back(candidates[order[i]].cell);
      groups.push_back(std::move(g));
    }
    begin = end;
  }
  return groups;
}

std::vector<CellId> collect_pending_range_cells(std::span<const AggGroup> groups, const SweepInputs& in) {
  std::vector<ColumnSlice> ranges;
  auto note = [&](const ColumnSlice& s) {
    if (std::ranges::find(ranges, s) == ranges.end()) ranges.push_back(s);
  };
  for (const AggGroup& g : groups) {
    for (const AggCriterion& c : g.pattern.criteria) note(c.range);
    if (g.pattern.sum) note(*g.pattern.sum);
  }
  std::vector<CellId> pending;
  FlatSet<CellId> listed;
  auto take = [&](CellId cell) {
    if (in.state.formulas.contains(cell) && !in.done.contains(cell) && listed.insert(cell)) pending.push_back(cell);
  };
  auto rows_of = [&](SheetId sheet, std::uint32_t col, std::uint64_t first, std::uint64_t end) {
    const mirror::SheetMirror* s = in.mirror.sheet(sheet);
    if (s != nullptr) in.formulas.for_each_in(sheet, col, first, std::min<std::uint64_t>(end, s->used_rows), take);
  };
  for (const ColumnSlice& s : ranges) rows_of(s.sheet, s.col, s.first_row, s.end_row);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const graph::PrecedentList* list = in.state.graph.precedents_of(pending[i]);
    if (list == nullptr) continue;
    for (const graph::Precedent& p : *list) {
      if (p.is_cell()) {
        take(p.cell_id());
        continue;
      }
      const graph::RangeKey k = p.key();
      const mirror::SheetMirror* s = in.mirror.sheet(k.sheet);
      if (s == nullptr) continue;
      for (std::uint64_t col = k.c1; col <= k.c2 && col < s->used_cols; ++col) {
        rows_of(k.sheet, std::uint32_t(col), k.r1, std::uint64_t(k.r2) + 1);
      }
    }
  }
  return pending;
}

PrepassOutcome run_pattern_prepass(std::span<const AggGroup> groups, std::span<const CellId> cells,
                                   const SweepInputs& in) {
  PrepassOutcome out;
  FlatSet<CellId> computed;
  for (const AggGroup& g : groups) {
    std::optional<std::vector<value::CellValue>> values = run_agg_prepass(g, in);
    if (!values) continue;
    for (std::size_t i = 0; i < g.members.size(); ++i) {
      computed.insert(g.members[i]);
      out.results.emplace_back(g.members[i], std::move((*values)[i]));
    }
  }
  std::vector<SumifsSignature> signatures;
  AddressResolver resolver(in.mirror);
  for (CellId cell : cells) {
    const auto* formula = in.state.formulas.find(cell);
    if (formula == nullptr || computed.contains(cell)) continue;
    std::optional<graph::CellAddress> at = cell_address(in.mirror, cell);
    if (!at || detect_candidate(formula->value.ast, at->row, resolver)) continue;
    collect_sumifs_signatures(formula->value.ast, resolver, signatures);
  }
  warm_sumifs_cache(signatures, in);
  if (fn::sumifs_cache_size() != 0) out.snapshot = fn::drain_sumifs_cache();
  return out;
}

}  // namespace zem::core::scheduler
