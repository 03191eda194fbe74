#pragma once

// The aggregate pre-pass of a recalculation: runs of eight or more
// filled-down aggregates in one column are found among the pass's cells and
// answered by one sweep each, before the levels reach them.

#include <span>
#include <utility>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/crates/compute-functions/src/criteria/sumifs_result_cache.hpp"
#include "compute/core/src/scheduler/src/agg_prepass/sweep.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

inline constexpr std::size_t kMinGroupSize = 8;

std::vector<AggGroup> detect_agg_groups(std::span<const CellId> cells, const RecalcState& state,
                                        const mirror::DocMirror& mirror);

// The formula cells the groups' ranges (and, through their precedents, those
// cells) need evaluated first: range cells in range and row order, then the
// cells found through precedents.
std::vector<CellId> collect_pending_range_cells(std::span<const AggGroup> groups, const SweepInputs& in);

struct PrepassOutcome {
  // The value of every member of every group a sweep could answer.
  std::vector<std::pair<CellId, value::CellValue>> results;
  // The SUMIF and SUMIFS maps built for the other cells, for the worker threads.
  std::optional<fn::SumifsCacheSnapshot> snapshot;
};

// `cells` are the pass's cells; those the sweeps leave, and that are not
// candidates themselves, get their SUMIF and SUMIFS maps built here.
PrepassOutcome run_pattern_prepass(std::span<const AggGroup> groups, std::span<const CellId> cells,
                                   const SweepInputs& in);

}  // namespace zem::core::scheduler
