#pragma once

// A static, balanced search tree over the rectangles registered on one sheet,
// augmented with the greatest last row of each subtree, answering which
// rectangles contain a position. It is rebuilt whole when the set changes.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/crates/compute-graph/src/precedent.hpp"

namespace zem::graph {

class IntervalTree {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Node {
    std::uint32_t left = kNone;
    std::uint32_t right = kNone;
    RangeKey range;
    std::uint32_t max_end = 0;
  };

  // The tree over a copy of `keys`, which all belong to one sheet.
  static IntervalTree build(std::span<const RangeKey> keys);

  bool empty() const { return nodes_.empty(); }
  // Nodes in pre-order; the root, when there is one, is node 0.
  const std::vector<Node>& nodes() const { return nodes_; }

  // Calls visit(const RangeKey&) for every stored rectangle containing
  // (row, col), in ascending node order.
  template <class Visit>
  void visit_containing(std::uint32_t row, std::uint32_t col, Visit&& visit) const;

 private:
  std::vector<Node> nodes_;
};

template <class Visit>
void IntervalTree::visit_containing(std::uint32_t row, std::uint32_t col, Visit&& visit) const {
  if (nodes_.empty()) return;
  // Small fixed stack: the depth is logarithmic, and a node is replaced by at
  // most two children, so 2 * 64 frames always suffice.
  std::uint32_t stack[128];
  std::uint32_t top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = nodes_[stack[--top]];
    if (node.max_end < row) continue;
    if (row >= node.range.r1) {
      if (node.range.r2 >= row && node.range.c1 <= col && col <= node.range.c2) visit(node.range);
      if (node.right != kNone) stack[top++] = node.right;
      if (node.left != kNone) stack[top++] = node.left;
    } else if (node.left != kNone) {
      // Everything to the right starts below the row.
      stack[top++] = node.left;
    }
  }
}

// The rectangles that a tree, or any index with visit_containing, holds and
// that contain (row, col), in the order visited; valid until the index goes.
template <class Index>
std::vector<const RangeKey*> ranges_containing(const Index& index, std::uint32_t row, std::uint32_t col) {
  std::vector<const RangeKey*> found;
  index.visit_containing(row, col, [&](const RangeKey& key) { found.push_back(&key); });
  return found;
}

}  // namespace zem::graph
