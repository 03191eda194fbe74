#include "compute/core/src/scheduler/src/level_steps.hpp"

#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::scheduler {

namespace {

// Records of one level mostly share a sheet: its text is read once.
class SheetTexts {
 public:
  SheetId operator()(const std::string& text) {
    if (text != last_text_) {
      auto bytes = uuid::parse(text);
      last_ = bytes ? SheetId(uuid::to_u128(*bytes)) : SheetId();
      last_text_ = text;
    }
    return last_;
  }

 private:
  std::string last_text_;
  SheetId last_;
};

}  // namespace

Deadline deadline_after(std::chrono::nanoseconds budget) {
  const Deadline now = std::chrono::steady_clock::now();
  if (budget < std::chrono::nanoseconds::zero()) budget = {};
  if (budget > Deadline::max() - now) return now + std::chrono::hours(24 * 365);
  return now + budget;
}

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

void invalidate_written(PassCaches& caches, const LevelOutput& out, OutputMarks since) {
  SheetTexts sheet_of_text;
  std::vector<WrittenCell> cells;
  for (std::size_t i = since.changed; i < out.changed.size(); ++i) {
    const domain::ChangedCell& c = out.changed[i];
    cells.push_back({sheet_of_text(c.sheetId), c.row, c.col});
  }
  caches.invalidate_written_cells(cells);
  std::vector<RangeKey> rects;
  for (std::size_t i = since.deltas; i < out.deltas.size(); ++i) {
    if (const auto& p = out.deltas[i].after) {
      rects.push_back({p->sheet, p->row, p->col, p->row + std::max(p->rows, 1u) - 1, p->col + std::max(p->cols, 1u) - 1});
    }
  }
  caches.invalidate_written_rectangles(rects);
  for (std::size_t i = since.projections; i < out.projections.size(); ++i) {
    const domain::ProjectionChange& change = out.projections[i];
    const SheetId sheet = sheet_of_text(change.sheetId);
    for (const domain::ProjectionCell& cell : change.projectionCells) caches.columns.remove(sheet, cell.col);
  }
}

void evaluate_counted_level(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> level,
                            LevelOutput& out, PassCaches& caches, domain::RecalcMetrics& metrics,
                            const fn::SumifsCacheSnapshot* snapshot) {
  const OutputMarks marks = OutputMarks::of(out);
  if (level.size() < kParallelLevelSize) {
    ++metrics.levelsSequential;
    evaluate_level_sequential(state, mirror, level, out, caches, metrics);
  } else {
    ++metrics.levelsParallel;
    metrics.parallelBatchCells += level.size();
    evaluate_level_parallel(state, mirror, level, out, caches, metrics, snapshot);
  }
  invalidate_written(caches, out, marks);
}

void time_out_cells(mirror::DocMirror& mirror, std::span<const CellId> cells, LevelOutput& out) {
  const value::CellValue timed_out = value::CellValue::error(value::CellErrorKind::Calc);
  for (CellId c : cells) {
    mirror::mirror_store_result(mirror, c, timed_out);
    if (auto record = make_changed_cell(mirror, c, timed_out)) {
      out.errors.push_back({record->cellId, record->sheetId, "Recalculation timeout exceeded"});
      out.changed.push_back(std::move(*record));
    }
  }
}

void count_projections(const LevelOutput& out, domain::RecalcMetrics& metrics) {
  for (const ProjectionDelta& d : out.deltas) {
    if (d.after) {
      ++metrics.projectionsRegistered;
    } else if (d.before) {
      ++metrics.projectionConflicts;
    }
  }
  metrics.projectionsMaterialized += out.projections.size();
}

domain::RecalcMetrics starting_metrics(const RecalcState& state) {
  domain::RecalcMetrics metrics;
  metrics.maxDepsPerCell = state.graph.max_deps_per_cell;
  metrics.totalDepEdges = state.graph.total_dep_edges;
  return metrics;
}

}  // namespace zem::core::scheduler
