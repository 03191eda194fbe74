#include "compute/core/src/eval/src/context/traits.hpp"

#include <algorithm>

#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"

namespace zem::core::eval {

namespace {

constexpr std::uint32_t kLastIndex = UINT32_MAX;
// Without a sheet there is no extent to cut to; such rectangles stay small.
constexpr std::uint32_t kUnknownSheetLimit = 1000;

}  // namespace

std::optional<CellValue> EvalDataAccess::get_anchor_value(CellId anchor) {
  std::optional<Located> at = resolve_cell_id(head_, anchor);
  if (!at) return std::nullopt;
  std::optional<CellId> cell = mirror().cell_id_at(at->sheet, at->row, at->col);
  if (!cell || mirror::mirror_cell_formula(mirror(), *cell) == nullptr) return std::nullopt;
  CellValue value = get_cell_value_by_id(anchor);
  if (value.is_null()) return std::nullopt;
  return value;
}

std::optional<Located> resolve_cell_id(const EvalHead& head, CellId cell) {
  const mirror::DocMirror& m = *head.mirror;
  SheetId sheet = m.sheet_of_cell(cell).value_or(head.current_sheet);
  std::optional<mirror::CellPosition> at = m.position_of(sheet, cell);
  if (!at) return std::nullopt;
  return Located{sheet, at->row, at->col};
}

std::optional<Located> resolve_ref(const EvalHead& head, const RefTarget& target) {
  if (const auto* p = std::get_if<parser::Positional>(&target)) return Located{p->sheet, p->row, p->col};
  return resolve_cell_id(head, std::get<parser::Resolved>(target).id);
}

std::expected<RangeBounds, CellErrorKind> range_bounds(const EvalHead& head, const RefTarget& start,
                                                       const RefTarget& end, RangeType type) {
  std::optional<Located> a = resolve_ref(head, start);
  std::optional<Located> b = resolve_ref(head, end);
  if (!a || !b || a->sheet != b->sheet) return std::unexpected(CellErrorKind::Ref);
  RangeKey r{a->sheet, std::min(a->row, b->row), std::min(a->col, b->col), std::max(a->row, b->row),
              std::max(a->col, b->col)};
  if (type == RangeType::ColumnRange) r.r1 = 0, r.r2 = kLastIndex;
  if (type == RangeType::RowRange) r.c1 = 0, r.c2 = kLastIndex;
  const mirror::SheetMirror* sheet = head.mirror->sheet(r.sheet);
  if (sheet == nullptr) {
    if (r.r2 > kUnknownSheetLimit || r.c2 > kUnknownSheetLimit) return RangeBounds{};
    return RangeBounds{RangeBounds::Kind::Unknown, r};
  }
  auto cut = [](std::uint32_t& last, std::uint32_t extent) {
    if (last >= extent) last = extent == 0 ? 0 : extent - 1;
    return extent != 0;
  };
  if (!cut(r.r2, sheet->used_rows) || !cut(r.c2, sheet->used_cols)) return RangeBounds{};
  // A rectangle that starts past the sheet's extent reads nothing.
  if (r.r1 > r.r2 || r.c1 > r.c2) return RangeBounds{};
  if (rect_rows(r) * rect_cols(r) > max_range_cells) return std::unexpected(CellErrorKind::Num);
  return RangeBounds{RangeBounds::Kind::Rect, r};
}

SharedArray empty_array() {
  static const SharedArray kEmpty = std::make_shared<const CellArray>();
  return kEmpty;
}

}  // namespace zem::core::eval
