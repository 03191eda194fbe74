#include "compute/core/src/scheduler/src/tree_rewrite.hpp"

#include <algorithm>
#include <vector>

namespace zem::core::scheduler {

namespace {

std::uint32_t shifted(std::uint32_t at, std::int64_t by) {
  return std::uint32_t(std::clamp<std::int64_t>(std::int64_t(at) + by, 0, UINT32_MAX));
}

void shift(parser::RefTarget& target, parser::AbsFlags abs, const RefOffset& offset, cell::SheetId sheet) {
  auto* p = std::get_if<parser::Positional>(&target);
  if (p == nullptr) return;
  if (!abs.row) p->row = shifted(p->row, offset.rows);
  if (!abs.col) p->col = shifted(p->col, offset.cols);
  if (p->sheet == cell::SheetId()) p->sheet = sheet;
}

}  // namespace

parser::ASTNode shift_relative_refs(const parser::ASTNode& tree, const RefOffset& offset) {
  parser::ASTNode copy = tree;
  struct Frame {
    parser::ASTNode* node;
    cell::SheetId sheet;
  };
  std::vector<Frame> stack{{&copy, offset.default_sheet}};
  std::vector<const parser::ASTNode*> children;
  while (!stack.empty()) {
    auto [node, sheet] = stack.back();
    stack.pop_back();
    if (auto* c = node->as<parser::CellRefNode>()) {
      shift(c->reference, {c->abs_row, c->abs_col}, offset, sheet);
      continue;
    }
    if (auto* r = node->as<parser::RangeRef>()) {
      shift(r->start, r->abs_start, offset, sheet);
      shift(r->end, r->abs_end, offset, sheet);
      continue;
    }
    if (const auto* s = node->as<parser::node::SheetRef>()) sheet = s->sheet;
    children.clear();
    parser::collect_children(*node, children);
    for (const parser::ASTNode* child : children) stack.push_back({const_cast<parser::ASTNode*>(child), sheet});
  }
  return copy;
}

}  // namespace zem::core::scheduler
