#include "compute/core/src/scheduler/src/level_evaluation.hpp"

#include <algorithm>
#include <limits>

#include "compute/core/src/scheduler/src/agg_prepass/prepass.hpp"
#include "compute/core/src/scheduler/src/data_tables.hpp"

namespace zem::core::scheduler {

namespace {

void drop_empty(Levels& levels) {
  std::erase_if(levels, [](const std::vector<CellId>& level) { return level.empty(); });
}

// Takes the cells out of the levels from `first` on.
void remove_from(Levels& levels, std::size_t first, const FlatSet<CellId>& cells) {
  if (cells.empty()) return;
  for (std::size_t i = first; i < levels.size(); ++i) {
    std::erase_if(levels[i], [&](CellId c) { return cells.contains(c); });
  }
}

template <class Results>
FlatSet<CellId> write_supplied(mirror::DocMirror& mirror, Results&& results, LevelOutput& out) {
  FlatSet<CellId> written;
  for (auto& [cell, value] : results) {
    write_bulk_result(mirror, cell, std::move(value), out);
    written.insert(cell);
  }
  return written;
}

// The aggregate pre-pass at level `at`: the formula cells the groups' ranges
// need are evaluated first, then the groups are swept.
std::optional<fn::SumifsCacheSnapshot> run_prepass(RecalcState& state, mirror::DocMirror& mirror, Levels& levels,
                                                   std::size_t at, std::span<const AggGroup> groups,
                                                   FlatSet<CellId>& evaluated, PassCaches& caches, LevelOutput& out,
                                                   domain::RecalcMetrics& metrics) {
  const FormulaCells formula_cells(state, mirror);
  const SweepInputs inputs{state, mirror, formula_cells, evaluated};
  const std::vector<CellId> needed = collect_pending_range_cells(groups, inputs);
  if (!needed.empty()) {
    caches.refresh_range_cache(level_range_keys(state, needed), mirror);
    const OutputMarks marks = OutputMarks::of(out);
    evaluate_level_sequential(state, mirror, needed, out, caches, metrics);
    invalidate_written(caches, out, marks);
    FlatSet<CellId> done;
    for (CellId c : needed) {
      evaluated.insert(c);
      done.insert(c);
    }
    remove_from(levels, at, done);
  }
  std::vector<CellId> later;
  for (std::size_t i = at; i < levels.size(); ++i) later.insert(later.end(), levels[i].begin(), levels[i].end());
  PrepassOutcome prepass = run_pattern_prepass(groups, later, inputs);
  metrics.aggPrepassCells += prepass.results.size();
  const OutputMarks marks = OutputMarks::of(out);
  remove_from(levels, at, write_supplied(mirror, prepass.results, out));
  invalidate_written(caches, out, marks);
  return std::move(prepass.snapshot);
}

}  // namespace

LevelOutput evaluate_levels(RecalcState& state, mirror::DocMirror& mirror, Levels levels, Deadline deadline,
                            PassCaches& caches, domain::RecalcMetrics& metrics) {
  LevelOutput out;
  for (std::vector<CellId>& level : levels) {
    std::erase_if(level, [&](CellId c) { return !state.formulas.contains(c); });
  }
  drop_empty(levels);
  std::vector<CellId> all;
  for (const std::vector<CellId>& level : levels) all.insert(all.end(), level.begin(), level.end());
  out.changed.reserve(all.size());

  remove_from(levels, 0, write_supplied(mirror, evaluate_data_tables(state, mirror, all), out));
  drop_empty(levels);
  FlatMap<CellId, std::size_t> level_of(all.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    for (CellId c : levels[i]) level_of.try_emplace(c).first->value = i;
  }

  const std::vector<AggGroup> groups = detect_agg_groups(all, state, mirror);
  constexpr std::size_t kNoGroup = std::numeric_limits<std::size_t>::max();
  std::size_t first_group_level = kNoGroup;
  for (const AggGroup& group : groups) {
    for (CellId c : group.members) {
      if (const auto* at = level_of.find(c)) first_group_level = std::min(first_group_level, at->value);
    }
  }

  metrics.topoLevels = levels.size();
  FlatSet<CellId> evaluated;
  std::optional<fn::SumifsCacheSnapshot> snapshot;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const bool prepass_here = first_group_level != kNoGroup && i >= first_group_level;
    if (prepass_here) {
      snapshot = run_prepass(state, mirror, levels, i, groups, evaluated, caches, out, metrics);
    } else if (levels[i].empty()) {
      continue;
    }
    caches.refresh_range_cache(level_range_keys(state, levels[i]), mirror);
    if (is_past(deadline)) {
      metrics.timedOut = true;
      for (std::size_t j = i; j < levels.size(); ++j) time_out_cells(mirror, levels[j], out);
      break;
    }
    evaluate_counted_level(state, mirror, levels[i], out, caches, metrics, snapshot ? &*snapshot : nullptr);
    if (prepass_here) {
      first_group_level = kNoGroup;
    } else if (first_group_level != kNoGroup) {
      for (CellId c : levels[i]) evaluated.insert(c);
    }
  }
  count_projections(out, metrics);
  return out;
}

}  // namespace zem::core::scheduler
