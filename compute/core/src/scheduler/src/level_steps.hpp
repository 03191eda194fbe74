#pragma once

// The steps every level of a pass goes through, whichever pass runs it:
// the rectangles its cells read, the deadline, sequential or pool
// evaluation, what its writes make stale, and the cells a passed deadline
// leaves unevaluated.

#include <chrono>
#include <iterator>
#include <span>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/range_store.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "compute/core/src/scheduler/src/write_back.hpp"

namespace zem::core::scheduler {

using Deadline = std::chrono::steady_clock::time_point;

// Levels of this many cells or more are evaluated on the worker pool.
inline constexpr std::size_t kParallelLevelSize = 500;

// Now plus the budget; a budget the clock cannot add gives 365 days.
Deadline deadline_after(std::chrono::nanoseconds budget);
inline bool is_past(Deadline deadline) { return std::chrono::steady_clock::now() > deadline; }

// The union of the rectangles the cells read, once each.
std::vector<RangeKey> level_range_keys(const RecalcState& state, std::span<const CellId> cells);

// Where the output lists stood before a level appended to them.
struct OutputMarks {
  std::size_t changed = 0, deltas = 0, projections = 0;
  static OutputMarks of(const LevelOutput& out) { return {out.changed.size(), out.deltas.size(), out.projections.size()}; }
};

// Drops from the pass's caches what the records appended since the marks wrote.
void invalidate_written(PassCaches& caches, const LevelOutput& out, OutputMarks since);

// Evaluates one level on the calling thread or, from kParallelLevelSize
// cells, on the pool, counting it, then invalidates what it wrote.
void evaluate_counted_level(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> level,
                            LevelOutput& out, PassCaches& caches, domain::RecalcMetrics& metrics,
                            const fn::SumifsCacheSnapshot* snapshot);

// Leaves #CALC! in cells the deadline kept from being evaluated, with a
// record and a timeout error for each cell the mirror knows.
void time_out_cells(mirror::DocMirror& mirror, std::span<const CellId> cells, LevelOutput& out);

// The spill counters over a finished pass's output.
void count_projections(const LevelOutput& out, domain::RecalcMetrics& metrics);

// A pass's counters at its start: zero, with the graph's size.
domain::RecalcMetrics starting_metrics(const RecalcState& state);

template <class T>
void append_all(std::vector<T>& to, std::vector<T>&& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace zem::core::scheduler
