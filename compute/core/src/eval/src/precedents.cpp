#include "compute/core/src/eval/src/precedents.hpp"

namespace zem::core::eval {

namespace {

constexpr std::uint32_t kLastIndex = UINT32_MAX;
constexpr std::uint32_t kUnknownSheetLimit = 1000;

struct Corner {
  SheetId sheet;
  std::uint32_t row;
  std::uint32_t col;
};

std::optional<Corner> locate(const RefTarget& target, std::optional<SheetId> in_force, const mirror::GridLookup& grid) {
  if (const auto* p = std::get_if<parser::Positional>(&target)) return Corner{p->sheet, p->row, p->col};
  CellId id = std::get<parser::Resolved>(target).id;
  std::optional<SheetId> sheet = grid.sheet_of_cell(id);
  if (!sheet) sheet = in_force;
  if (!sheet) return std::nullopt;
  std::optional<mirror::CellPosition> at = grid.cell_position_in_sheet(*sheet, id);
  if (!at) return std::nullopt;
  return Corner{*sheet, at->row, at->col};
}

void add_range(const parser::RangeRef& range, std::optional<SheetId> in_force, const mirror::GridLookup& grid,
               RangeRectSet& out) {
  std::optional<Corner> a = locate(range.start, in_force, grid), b = locate(range.end, in_force, grid);
  if (!a || !b || a->sheet != b->sheet) return;
  RangeKey r{a->sheet, std::min(a->row, b->row), std::min(a->col, b->col), std::max(a->row, b->row),
             std::max(a->col, b->col)};
  if (range.range_type == RangeType::ColumnRange) r.r1 = 0, r.r2 = kLastIndex;
  if (range.range_type == RangeType::RowRange) r.c1 = 0, r.c2 = kLastIndex;
  std::optional<std::uint32_t> rows = grid.row_count(r.sheet), cols = grid.column_count(r.sheet);
  if (!rows || !cols) {
    if (r.r2 <= kUnknownSheetLimit && r.c2 <= kUnknownSheetLimit) out.insert(r);
    return;
  }
  if (r.r2 >= *rows) r.r2 = *rows == 0 ? 0 : *rows - 1;
  if (r.c2 >= *cols) r.c2 = *cols == 0 ? 0 : *cols - 1;
  // An empty rectangle still reads as one cell, so the formula keeps an entry.
  if (*rows == 0 || *cols == 0 || r.r1 >= *rows || r.c1 >= *cols) r = RangeKey{r.sheet, 0, 0, 0, 0};
  out.insert(r);
}

void walk(const ASTNode& node, std::optional<SheetId> in_force, const mirror::GridLookup& grid, RangeRectSet& out) {
  if (const auto* range = node.as<parser::RangeRef>()) {
    add_range(*range, in_force, grid, out);
    return;
  }
  if (const auto* s = node.as<parser::node::SheetRef>()) {
    walk(*s->inner, s->sheet, grid, out);
    return;
  }
  if (const auto* s = node.as<parser::node::UnresolvedSheetRef>()) {
    std::optional<SheetId> found = grid.sheet_id_by_name(s->sheet_name);
    walk(*s->inner, found ? found : in_force, grid, out);
    return;
  }
  std::vector<const ASTNode*> children;
  collect_children(node, children);
  for (const ASTNode* child : children) walk(*child, in_force, grid, out);
}

}  // namespace

void collect_precedents(std::optional<SheetId> sheet, const mirror::GridLookup& grid, const ASTNode& root,
                        RangeRectSet& out) {
  walk(root, sheet, grid, out);
}

}  // namespace zem::core::eval
