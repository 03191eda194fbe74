#pragma once

#include <cstddef>
#include <vector>

#include "compute/core/crates/compute-parser/src/ast.hpp"

namespace zem::parser {

// One node being written: its children are children[first, end).
struct WalkFrame {
  const ASTNode* node;
  std::size_t first;
  std::size_t end;
  std::size_t next;
  // For array constants: the current row and the child index where it ends.
  std::size_t row = 0;
  std::size_t row_end = 0;
};

// Before element `index` of an array constant: how many rows end there (0
// inside a row; empty rows count too). Keeps its place in the frame.
inline std::size_t rows_ending_before(WalkFrame& frame, const node::Array& array, std::size_t index) {
  if (index == 0) frame.row_end = array.rows[0].size();
  std::size_t ended = 0;
  while (index >= frame.row_end) {
    frame.row_end += array.rows[++frame.row].size();
    ++ended;
  }
  return ended;
}

// Writes a tree in source order with an explicit stack, so that a tree of any
// depth is safe. The syntax says what comes around and between the children:
//   bool open(const ASTNode&)        text before the children; false when the
//                                    node is written whole (children skipped)
//   void between(WalkFrame&, i)      text before child i
//   void close(const ASTNode&)       text after the children
//   bool stopped() const             ends the walk early
template <class Syntax>
void walk_text(const ASTNode& root, Syntax& syntax) {
  std::vector<const ASTNode*> children;
  std::vector<WalkFrame> frames;
  const auto enter = [&](const ASTNode& n) {
    if (!syntax.open(n)) return;
    const std::size_t first = children.size();
    collect_children(n, children);
    frames.push_back(WalkFrame{&n, first, children.size(), first});
  };
  enter(root);
  while (!frames.empty() && !syntax.stopped()) {
    WalkFrame& frame = frames.back();
    if (frame.next == frame.end) {
      syntax.close(*frame.node);
      children.resize(frame.first);
      frames.pop_back();
      continue;
    }
    syntax.between(frame, frame.next - frame.first);
    const ASTNode* child = children[frame.next++];
    enter(*child);
  }
}

}  // namespace zem::parser
