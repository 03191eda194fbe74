#pragma once

// What-if evaluation: trial values laid over the workbook, formula cells
// recomputed on demand under them, once per trial. Engine thread only.

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

// The registered formulas: which cells compute, and what.
class FormulaSource {
 public:
  virtual ~FormulaSource() = default;
  // Null for a cell without a registered formula.
  virtual const ASTNode* formula_of(CellId cell) const = 0;
};

using CellValues = FlatMap<CellId, CellValue>;

// Kept by the caller for one what-if request; `results` is cleared before
// every trial, `in_progress` is empty between evaluations.
struct OverrideState {
  CellValues results;
  FlatSet<CellId> in_progress;
};

// A recomputation that would start with less stack than this left gives
// #CALC!, so that a long chain of formula cells cannot exhaust the thread's
// stack; the reserve holds one formula evaluated to the depth limit.
inline constexpr std::size_t override_stack_reserve = std::size_t(4) << 20;

class OverrideContext final : public EvalDataAccess {
 public:
  OverrideContext(EvalHead head, const CellValues& overrides, const FormulaSource& formulas, OverrideState& state)
      : EvalDataAccess(head), overrides_(overrides), formulas_(formulas), state_(state) {}

  // A position without a cell, or on an unknown sheet, reads as empty.
  CellValue get_cell_value(const RefTarget& target) override;
  CellValue get_cell_value_by_id(CellId cell) override;
  RangeResult get_range_values(const RefTarget& start, const RefTarget& end, RangeType type) override;

  // The overridden value, else this trial's recomputed value, else the
  // formula recomputed now (a cell met again while its own recomputation is
  // under way, or a recomputation that fails, is #CALC!), else the stored value.
  CellValue override_cell_value(CellId cell);

 private:
  const CellValues& overrides_;
  const FormulaSource& formulas_;
  OverrideState& state_;
};

// A trial number as the overridden cells hold it: negative zero as 0, a
// value that is not finite as #NUM!.
CellValue trial_value(double x);

}  // namespace zem::core::eval
