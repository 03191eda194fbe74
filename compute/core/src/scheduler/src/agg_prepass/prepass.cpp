#include "compute/core/src/scheduler/src/agg_prepass/prepass.hpp"

#include <algorithm>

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
  for (CellId cell : cells) {
    const auto* formula = state.formulas.find(cell);
    if (formula == nullptr) continue;
    std::optional<graph::CellAddress> at = cell_address(mirror, cell);
    if (!at) continue;
    if (auto shape = detect_candidate(formula->value.ast, at->row, mirror)) {
      candidates.push_back({std::move(*shape), cell, *at});
    }
  }
  std::ranges::sort(candidates, [](const Candidate& a, const Candidate& b) {
    if (a.at.sheet != b.at.sheet) return a.at.sheet.value < b.at.sheet.value;
    return a.at.col != b.at.col ? a.at.col < b.at.col : a.at.row < b.at.row;
  });
  std::vector<AggGroup> groups;
  for (std::size_t begin = 0; begin < candidates.size();) {
    std::size_t end = begin + 1;
    while (end < candidates.size() && extends(candidates[begin], candidates[end - 1], candidates[end])) ++end;
    if (end - begin >= kMinGroupSize) {
      const Candidate& first = candidates[begin];
      AggGroup g{first.shape.pattern, first.shape.wrapper, first.at.sheet, first.at.col, first.at.row, {}};
      for (std::size_t i = begin; i < end; ++i) g.members.push_back(candidates[i].cell);
      groups.push_back(std::move(g));
    }
    begin = end;
  }
  return groups;
}

std::vector<CellId> collect_pending_range_cells(std::span<const AggGroup> groups, const FlatSet<CellId>& done,
                                                const RecalcState& state, const mirror::DocMirror& mirror) {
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
  auto examine = [&](SheetId sheet, std::uint32_t row, std::uint32_t col) {
    std::optional<CellId> cell = mirror.cell_id_at(sheet, row, col);
    if (cell && state.formulas.contains(*cell) && !done.contains(*cell) && listed.insert(*cell)) pending.push_back(*cell);
  };
  auto rows_of = [&](SheetId sheet, std::uint32_t first, std::uint64_t last_inclusive, std::uint32_t col) {
    const mirror::SheetMirror* s = mirror.sheet(sheet);
    if (s == nullptr) return;
    for (std::uint64_t r = first; r <= last_inclusive && r < s->used_rows; ++r) examine(sheet, std::uint32_t(r), col);
  };
  for (const ColumnSlice& s : ranges) rows_of(s.sheet, s.first_row, std::uint64_t(s.end_row) - 1, s.col);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const graph::PrecedentList* list = state.graph.precedents_of(pending[i]);
    if (list == nullptr) continue;
    for (const graph::Precedent& p : *list) {
      if (p.is_cell()) {
        const CellId c = p.cell_id();
        if (state.formulas.contains(c) && !done.contains(c) && listed.insert(c)) pending.push_back(c);
        continue;
      }
      const graph::RangeKey k = p.key();
      const mirror::SheetMirror* s = mirror.sheet(k.sheet);
      if (s == nullptr) continue;
      for (std::uint64_t col = k.c1; col <= k.c2 && col < s->used_cols; ++col) {
        rows_of(k.sheet, k.r1, k.r2, std::uint32_t(col));
      }
    }
  }
  return pending;
}

std::vector<std::pair<CellId, value::CellValue>> run_pattern_prepass(std::span<const AggGroup> groups,
                                                                     const FlatSet<CellId>& done,
                                                                     const RecalcState& state,
                                                                     const mirror::DocMirror& mirror) {
  std::vector<std::pair<CellId, value::CellValue>> results;
  for (const AggGroup& g : groups) {
    std::optional<std::vector<value::CellValue>> values = run_agg_prepass(g, done, state, mirror);
    if (!values) continue;
    for (std::size_t i = 0; i < g.members.size(); ++i) results.emplace_back(g.members[i], std::move((*values)[i]));
  }
  return results;
}

}  // namespace zem::core::scheduler
