#include "compute/core/crates/compute-graph/src/interval_tree.hpp"

#include <algorithm>
#include <tuple>

namespace zem::graph {

IntervalTree IntervalTree::build(std::span<const RangeKey> keys) {
  IntervalTree tree;
  if (keys.empty()) return tree;
  std::vector<RangeKey> sorted(keys.begin(), keys.end());
  // Ties on the first corner go by last row, so that subtrees of rectangles
  // ending above a queried row are pruned by their maxima.
  std::sort(sorted.begin(), sorted.end(), [](const RangeKey& a, const RangeKey& b) {
    return std::tie(a.r1, a.c1, a.r2, a.c2) < std::tie(b.r1, b.c1, b.r2, b.c2);
  });

  enum class Side : std::uint8_t { Left, Right };
  struct Frame {
    std::size_t lo;
    std::size_t hi;
    std::uint32_t parent;
    Side side;
  };
  tree.nodes_.reserve(sorted.size());
  std::vector<Frame> frames{{0, sorted.size(), kNone, Side::Right}};
  while (!frames.empty()) {
    Frame frame = frames.back();
    frames.pop_back();
    if (frame.lo >= frame.hi) continue;
    std::size_t mid = frame.lo + (frame.hi - frame.lo) / 2;
    auto index = std::uint32_t(tree.nodes_.size());
    tree.nodes_.push_back(Node{kNone, kNone, sorted[mid], sorted[mid].r2});
    if (frame.parent != kNone) {
      Node& parent = tree.nodes_[frame.parent];
      (frame.side == Side::Left ? parent.left : parent.right) = index;
    }
    // Right half below the left half, so the left is built first: pre-order.
    if (mid + 1 < frame.hi) frames.push_back({mid + 1, frame.hi, index, Side::Right});
    if (frame.lo < mid) frames.push_back({frame.lo, mid, index, Side::Left});
  }

  // Children follow their parent, so a backward pass sees them final.
  for (std::size_t i = tree.nodes_.size(); i-- > 0;) {
    Node& node = tree.nodes_[i];
    if (node.left != kNone) node.max_end = std::max(node.max_end, tree.nodes_[node.left].max_end);
    if (node.right != kNone) node.max_end = std::max(node.max_end, tree.nodes_[node.right].max_end);
  }
  return tree;
}

}  // namespace zem::graph
