#include "compute/core/src/storage/src/structure/tree_shift.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "compute/core/src/storage/src/structure/feature_shift.hpp"

namespace zem::core::store {

namespace {

using parser::ASTNode;
using parser::RangeType;
using parser::RefTarget;

// Visits every node of the tree; a visit returning true stops the descent
// below its node. Every formula is walked on each change: the stacks are
// kept between walks.
template <class Visit>
void walk(const ASTNode& tree, Visit&& visit) {
  thread_local std::vector<const ASTNode*> stack;
  thread_local std::vector<const ASTNode*> children;
  stack.clear();
  stack.push_back(&tree);
  while (!stack.empty()) {
    const ASTNode* node = stack.back();
    stack.pop_back();
    if (visit(*node)) continue;
    children.clear();
    parser::collect_children(*node, children);
    stack.insert(stack.end(), children.begin(), children.end());
  }
}

// Visits every reference node of the tree, which the visit may replace.
template <class Visit>
void for_each_reference(ASTNode& tree, Visit&& visit) {
  walk(tree, [&](const ASTNode& node) {
    const ASTNode::Kind kind = node.kind();
    if (kind != ASTNode::Kind::CellReference && kind != ASTNode::Kind::Range) return false;
    visit(const_cast<ASTNode&>(node));
    return true;
  });
}

enum class Moved { No, Yes, Deleted };

Moved shift_target(RefTarget& target, const Band& band, cell::SheetId sheet, const domain::StructureChange& change) {
  auto* p = std::get_if<parser::Positional>(&target);
  if (p == nullptr || p->sheet != sheet) return Moved::No;
  std::uint32_t& line = band.rows ? p->row : p->col;
  const std::optional<std::uint32_t> moved = shift_index(line, change);
  if (!moved) return Moved::Deleted;
  if (*moved == line) return Moved::No;
  line = *moved;
  return Moved::Yes;
}

// Whether the range spans every line of the band's axis, so the band cannot move it.
bool spans_axis(const parser::RangeRef& range, const Band& band) {
  return range.range_type == (band.rows ? RangeType::ColumnRange : RangeType::RowRange);
}

bool position_function(std::string_view name) {
  for (std::string_view f : {"ROW", "COLUMN", "ROWS", "COLUMNS", "CELL", "FORMULATEXT", "ISFORMULA", "ADDRESS",
                             "AREAS", "GETPIVOTDATA", "SHEET", "SHEETS", "INFO", "ANCHORARRAY"}) {
    if (name.size() == f.size() && std::equal(name.begin(), name.end(), f.begin(), [](char a, char b) {
          return (a >= 'a' && a <= 'z' ? char(a - 'a' + 'A') : a) == b;
        })) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool reveals_position(const ASTNode& tree) {
  bool found = false;
  walk(tree, [&](const ASTNode& node) {
    if (const auto* f = node.as<parser::node::Function>()) found = found || position_function(f->name.text());
    // A call of a computed function may be any of them.
    if (node.kind() == ASTNode::Kind::CallExpression) found = true;
    return found;
  });
  return found;
}

bool pin_line_range_corners(ASTNode& tree, const mirror::DocMirror& mirror) {
  bool changed = false;
  auto pin = [&](RefTarget& target) {
    const auto* resolved = std::get_if<parser::Resolved>(&target);
    if (resolved == nullptr) return;
    const std::optional<cell::SheetId> sheet = mirror.sheet_of_cell(resolved->id);
    if (!sheet) return;
    const std::optional<mirror::CellPosition> at = mirror.position_of(*sheet, resolved->id);
    if (!at) return;
    target = parser::Positional{*sheet, at->row, at->col};
    changed = true;
  };
  for_each_reference(tree, [&](ASTNode& node) {
    auto* range = node.as<parser::RangeRef>();
    if (range == nullptr || range->range_type == RangeType::CellRange) return;
    pin(range->start);
    pin(range->end);
  });
  return changed;
}

bool shift_tree_positions(ASTNode& tree, cell::SheetId sheet, const domain::StructureChange& change) {
  const std::optional<Band> band = band_of(change);
  if (!band) return false;
  bool changed = false;
  for_each_reference(tree, [&](ASTNode& node) {
    Moved moved = Moved::No;
    if (auto* cell = node.as<parser::CellRefNode>()) {
      moved = shift_target(cell->reference, *band, sheet, change);
    } else if (auto* range = node.as<parser::RangeRef>(); !spans_axis(*range, *band)) {
      const Moved start = shift_target(range->start, *band, sheet, change);
      const Moved end = shift_target(range->end, *band, sheet, change);
      // A corner on a deleted line loses the range, as a deleted corner cell does.
      moved = start == Moved::Deleted || end == Moved::Deleted ? Moved::Deleted
              : start == Moved::Yes || end == Moved::Yes       ? Moved::Yes
                                                               : Moved::No;
    }
    if (moved == Moved::Deleted) node = ASTNode(parser::node::Error{value::CellErrorKind::Ref});
    changed = changed || moved != Moved::No;
  });
  return changed;
}

}  // namespace zem::core::store
