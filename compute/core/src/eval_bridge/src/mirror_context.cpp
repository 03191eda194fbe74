#include "compute/core/src/eval_bridge/src/mirror_context.hpp"

#include "compute/core/src/eval/src/cache/range_store.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"

namespace zem::core::eval {

SharedArray RangeCache::get(const mirror::DocMirror& mirror, const RangeKey& key) {
  if (!prefilled.empty()) {
    if (const auto* hit = prefilled.find(key)) return hit->value;
  }
  if (std::optional<SharedArray> hit = shared_.find(key)) return std::move(*hit);
  SharedArray made = range_materialize(mirror, key);
  shared_.put(key, made);
  return made;
}

const CellValue* MirrorContext::peek_cell_value(const RefTarget& target) {
  const auto* p = std::get_if<parser::Positional>(&target);
  if (p == nullptr) return nullptr;
  const mirror::SheetMirror* sheet = mirror().sheet(p->sheet);
  // With every record's value in its slot, the slot is what the lookup
  // would find, except that an array there needs the lookup's reading.
  if (sheet == nullptr || !sheet->values_all_in_slots()) return nullptr;
  const CellValue& v = stored_value_at(*sheet, p->col, p->row);
  return v.as_array() == nullptr ? &v : nullptr;
}

CellValue MirrorContext::get_cell_value(const RefTarget& target) {
  if (const CellValue* v = peek_cell_value(target)) return *v;
  const mirror::DocMirror& m = mirror();
  if (const auto* p = std::get_if<parser::Positional>(&target)) {
    if (m.sheet(p->sheet) == nullptr) return CellValue::error(CellErrorKind::Ref);
    const CellValue* v = mirror::cell_value_at(m, p->sheet, p->row, p->col);
    return v != nullptr ? *v : CellValue();
  }
  CellId id = std::get<parser::Resolved>(target).id;
  if (const CellValue* v = mirror::cell_value_by_id(m, id)) return *v;
  return m.sheet_of_cell(id) ? CellValue() : CellValue::error(CellErrorKind::Ref);
}

CellValue MirrorContext::get_cell_value_by_id(CellId cell) {
  const CellValue* v = mirror::cell_value_by_id(mirror(), cell);
  return v != nullptr ? *v : CellValue();
}

std::optional<CellValue> MirrorContext::get_anchor_value(CellId anchor) {
  if (mirror().projections.find(anchor) != nullptr) {
    if (const CellValue* stored = mirror::mirror_value_by_cell_id(mirror(), anchor)) return *stored;
  }
  return EvalDataAccess::get_anchor_value(anchor);
}

RangeResult MirrorContext::get_range_values(const RefTarget& start, const RefTarget& end, RangeType type) {
  RangeBounds bounds = ZEM_TRY(range_bounds(head(), start, end, type));
  // The store answers the empty array for a sheet it does not hold.
  if (bounds.kind != RangeBounds::Kind::Rect) return empty_array();
  if (ranges_ != nullptr) return ranges_->get(mirror(), bounds.rect);
  return range_materialize(mirror(), bounds.rect);
}

}  // namespace zem::core::eval
