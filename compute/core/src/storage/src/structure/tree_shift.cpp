#include "compute/core/src/storage/src/structure/tree_shift.hpp"

#include <vector>

#include "compute/core/src/storage/src/structure/feature_shift.hpp"

namespace zem::core::store {

namespace {

using parser::ASTNode;
using parser::RangeType;
using parser::RefTarget;

// Visits every reference node of the tree, which the visit may replace.
template <class Visit>
void for_each_reference(ASTNode& tree, Visit&& visit) {
  std::vector<ASTNode*> stack{&tree};
  std::vector<const ASTNode*> children;
  while (!stack.empty()) {
    ASTNode* node = stack.back();
    stack.pop_back();
    const ASTNode::Kind kind = node->kind();
    if (kind == ASTNode::Kind::CellReference || kind == ASTNode::Kind::Range) {
      visit(*node);
      continue;
    }
    children.clear();
    parser::collect_children(*node, children);
    for (const ASTNode* child : children) stack.push_back(const_cast<ASTNode*>(child));
  }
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

}  // namespace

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
