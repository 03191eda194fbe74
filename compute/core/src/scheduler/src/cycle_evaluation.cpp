#include "compute/core/src/scheduler/src/cycle_evaluation.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/level_steps.hpp"

namespace zem::core::scheduler {

namespace {

using value::CellValue;

constexpr double kStagnationTolerance = 1e-10;
constexpr double kStagnationCeiling = 1.0;
constexpr unsigned kStagnationLimit = 2;

// The numeric change of one cell, when both its values were numbers.
using Change = std::optional<double>;

// Evaluates one cell and stores its value at once, so the cells after it see
// it. A failed evaluation keeps the previous value.
Change evaluate_and_store(const RecalcState& state, mirror::DocMirror& mirror, CellId cell) {
  const auto* formula = state.formulas.find(cell);
  if (formula == nullptr) return std::nullopt;
  std::optional<SheetId> sheet = mirror.sheet_of_cell(cell);
  if (!sheet) return std::nullopt;
  const CellValue* before = mirror::cell_value_by_id(mirror, cell);
  const double* old = before != nullptr ? before->as_number() : nullptr;
  const bool had_number = old != nullptr;
  const double old_number = had_number ? *old : 0;
  eval::MirrorContext context(eval::EvalHead{cell, *sheet, &mirror});
  eval::ValueResult result = eval::sync_block_on(context, formula->value.ast);
  if (!result) return std::nullopt;
  CellValue stored = result->is_null() ? CellValue::number(0) : std::move(*result);
  const double* now = stored.as_number();
  const bool has_number = now != nullptr;
  const double new_number = has_number ? *now : 0;
  mirror::mirror_store_result(mirror, cell, std::move(stored));
  if (!had_number || !has_number) return std::nullopt;
  return std::fabs(new_number - old_number);
}

}  // namespace

void evaluate_cycle_once(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> cells) {
  clear_pass_caches();
  for (CellId cell : cells) evaluate_and_store(state, mirror, cell);
}

CycleRunResult iterate_cycle(const RecalcState& state, mirror::DocMirror& mirror, std::span<const CellId> cells) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  const Deadline deadline = deadline_after(state.budget / 2);
  const std::uint32_t limit = state.settings.max_iterations;
  if (limit == 0) return {kLargest, 0, false};
  double previous = kLargest;
  unsigned stagnant = 0;
  for (std::uint32_t pass = 1;; ++pass) {
    if (is_past(deadline)) return {previous, pass, false};
    clear_pass_caches();
    double largest = 0;
    for (CellId cell : cells) {
      if (Change change = evaluate_and_store(state, mirror, cell)) largest = std::max(largest, *change);
    }
    if (largest < kStagnationCeiling) {
      stagnant = std::fabs(largest - previous) < kStagnationTolerance ? stagnant + 1 : 0;
    } else {
      stagnant = 0;
    }
    if (state.settings.max_change > largest) return {largest, pass, true};
    if (stagnant > kStagnationLimit || pass == limit) return {largest, pass, false};
    previous = largest;
  }
}

}  // namespace zem::core::scheduler
