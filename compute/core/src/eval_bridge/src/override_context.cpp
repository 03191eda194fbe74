#include "compute/core/src/eval_bridge/src/override_context.hpp"

#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/engine/operators.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "platform/base/src/thread.hpp"

namespace zem::core::eval {

CellValue OverrideContext::get_cell_value(const RefTarget& target) {
  if (const auto* p = std::get_if<parser::Positional>(&target)) {
    std::optional<CellId> cell = mirror().cell_id_at(p->sheet, p->row, p->col);
    return cell ? override_cell_value(*cell) : CellValue();
  }
  return override_cell_value(std::get<parser::Resolved>(target).id);
}

CellValue OverrideContext::get_cell_value_by_id(CellId cell) { return override_cell_value(cell); }

RangeResult OverrideContext::get_range_values(const RefTarget& start, const RefTarget& end, RangeType type) {
  RangeBounds bounds = ZEM_TRY(range_bounds(head(), start, end, type));
  if (bounds.kind == RangeBounds::Kind::Empty) return empty_array();
  const RangeKey& r = bounds.rect;
  std::vector<CellValue> values;
  values.reserve(rect_rows(r) * rect_cols(r));
  const mirror::SheetMirror* sheet = mirror().sheet(r.sheet);
  for (std::uint64_t row = r.r1; row <= r.r2; ++row) {
    for (std::uint64_t col = r.c1; col <= r.c2; ++col) {
      std::optional<mirror::SheetMirror::Slot> slot;
      if (sheet != nullptr) slot = sheet->slot_at(std::uint32_t(row), std::uint32_t(col));
      values.push_back(slot ? override_cell_value(sheet->id_of(*slot)) : CellValue());
    }
  }
  return std::make_shared<const CellArray>(std::move(values), rect_cols(r));
}

CellValue OverrideContext::override_cell_value(CellId cell) {
  if (const auto* v = overrides_.find(cell)) return v->value;
  if (const auto* v = state_.results.find(cell)) return v->value;
  if (const ASTNode* formula = formulas_.formula_of(cell)) {
    if (state_.in_progress.contains(cell) || stack_bytes_left() < override_stack_reserve) {
      return CellValue::error(CellErrorKind::Calc);
    }
    state_.in_progress.insert(cell);
    ValueResult result = sync_block_on(*this, *formula);
    state_.in_progress.erase(cell);
    CellValue value = result ? std::move(*result) : CellValue::error(CellErrorKind::Calc);
    state_.results[cell] = value;
    return value;
  }
  const CellValue* stored = mirror::cell_value_by_id(mirror(), cell);
  return stored != nullptr ? *stored : CellValue();
}

CellValue trial_value(double x) { return number_result(x); }

}  // namespace zem::core::eval
