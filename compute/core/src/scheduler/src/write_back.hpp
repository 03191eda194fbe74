#pragma once

// Evaluation of a list of formula cells and the write-back of each result:
// into the mirror, into the spilled-array state and into the pass's output.
// The parallel road evaluates on the worker pool and writes back afterwards,
// in list order, exactly as the sequential road does.

#include <optional>
#include <span>
#include <vector>

#include "compute/core/crates/compute-functions/src/criteria/sumifs_result_cache.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/range_store.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "domain-types/src/recalc_result.hpp"

namespace zem::core::scheduler {

// The projection anchored at a cell before and after its write-back.
struct ProjectionDelta {
  std::optional<graph::Projection> before;
  std::optional<graph::Projection> after;
};

struct LevelOutput {
  std::vector<domain::ChangedCell> changed;
  std::vector<domain::ProjectionChange> projections;
  std::vector<domain::RecalcCellError> errors;
  std::vector<ProjectionDelta> deltas;
};

void evaluate_level_sequential(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> cells,
                               LevelOutput& out, PassCaches& caches, domain::RecalcMetrics& metrics);
void evaluate_level_parallel(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> cells,
                             LevelOutput& out, PassCaches& caches, domain::RecalcMetrics& metrics,
                             const fn::SumifsCacheSnapshot* snapshot);

// Stores a value computed outside evaluation (Empty as 0) and records the
// change when the value differs from the stored one.
void write_bulk_result(mirror::DocMirror& mirror, CellId cell, value::CellValue value, LevelOutput& out);

// Numbers equal or both NaN, texts byte-equal, errors of one kind without
// messages, arrays of one shape with equal elements.
bool cell_values_equal(const value::CellValue& a, const value::CellValue& b);

}  // namespace zem::core::scheduler
