#pragma once

// Evaluation order over a graph of dense node numbers: Kahn's layering, then
// for what it leaves over the strongly connected components (Tarjan, with an
// explicit frame stack, so chain length never meets the thread's stack), the
// circular ones among them, and the cells downstream of them layered apart.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-graph/src/flat_lists.hpp"

namespace zem::graph {

// Successor lists in one array, each in the order its edges were added.
class DenseGraph {
 public:
  explicit DenseGraph(std::uint32_t node_count = 0) : node_count_(node_count) {}

  std::uint32_t add_node() { return node_count_++; }
  void add_edge(std::uint32_t from, std::uint32_t to) { edges_.emplace_back(from, to); }
  // Lays out the successor lists; no edges may be added afterwards.
  void finish();

  std::uint32_t node_count() const { return node_count_; }
  std::span<const std::uint32_t> successors(std::uint32_t node) const {
    return {targets_.data() + offsets_[node], offsets_[node + 1] - offsets_[node]};
  }
  std::uint64_t in_degree(std::uint32_t node) const { return in_degree_[node]; }

 private:
  std::uint32_t node_count_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges_;
  std::vector<std::size_t> offsets_;
  std::vector<std::uint32_t> targets_;
  std::vector<std::uint64_t> in_degree_;
};

struct DenseOrder {
  FlatLists<std::uint32_t> levels;
  // One list per circular component, in the order its nodes left the stack.
  FlatLists<std::uint32_t> cycles;
  FlatLists<std::uint32_t> downstream_levels;
};

// Orders `graph`. Nodes numbered `emitted_count` and above are junctions:
// they take part in the order but are left out of every list, and lists
// left empty are dropped.
DenseOrder order_dense(const DenseGraph& graph, std::uint32_t emitted_count);

}  // namespace zem::graph
