#include "compute/core/crates/compute-graph/src/layering.hpp"

#include <algorithm>
#include <limits>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::graph {

void DenseGraph::finish() {
  offsets_.assign(std::size_t(node_count_) + 1, 0);
  in_degree_.assign(node_count_, 0);
  for (auto [from, to] : edges_) {
    ++offsets_[from + 1];
    ++in_degree_[to];
  }
  for (std::uint32_t i = 0; i < node_count_; ++i) offsets_[i + 1] += offsets_[i];
  targets_.resize(edges_.size());
  std::vector<std::size_t> next(offsets_.begin(), offsets_.end() - 1);
  for (auto [from, to] : edges_) targets_[next[from]++] = to;
  edges_.clear();
  edges_.shrink_to_fit();
}

namespace {

constexpr std::uint32_t kUnvisited = std::numeric_limits<std::uint32_t>::max();

// Kahn's layering of the nodes in `frontier` (the ones with no count left)
// using and consuming `count`. Returns how many nodes passed a frontier.
std::size_t layer(const DenseGraph& graph, std::vector<std::uint64_t>& count, std::vector<std::uint32_t> frontier,
                  const std::vector<std::uint8_t>* member, std::uint32_t emitted_count,
                  FlatLists<std::uint32_t>& out) {
  std::size_t passed = 0;
  std::vector<std::uint32_t> next;
  while (!frontier.empty()) {
    for (std::uint32_t v : frontier) {
      for (std::uint32_t w : graph.successors(v)) {
        if (member != nullptr && !(*member)[w]) continue;
        if (--count[w] == 0) next.push_back(w);
      }
      if (v < emitted_count) out.push(v);
    }
    out.close();
    passed += frontier.size();
    frontier.swap(next);
    next.clear();
  }
  return passed;
}

// Tarjan's components over the nodes marked in `remaining`, each component
// listed from the most recently reached node to its first-reached node.
FlatLists<std::uint32_t> strongly_connected(const DenseGraph& graph, const std::vector<std::uint8_t>& remaining) {
  std::uint32_t n = graph.node_count();
  std::vector<std::uint32_t> index(n, kUnvisited);
  std::vector<std::uint32_t> lowlink(n, 0);
  std::vector<std::uint8_t> on_stack(n, 0);
  std::vector<std::uint32_t> node_stack;
  struct Frame {
    std::uint32_t node;
    std::uint32_t next;  // position of the next successor to visit
  };
  std::vector<Frame> frames;
  FlatLists<std::uint32_t> components;
  std::uint32_t counter = 0;

  auto start = [&](std::uint32_t v) {
    index[v] = lowlink[v] = counter++;
    node_stack.push_back(v);
    on_stack[v] = 1;
    frames.push_back({v, 0});
  };

  for (std::uint32_t root = 0; root < n; ++root) {
    if (!remaining[root] || index[root] != kUnvisited) continue;
    start(root);
    while (!frames.empty()) {
      std::uint32_t v = frames.back().node;
      std::span<const std::uint32_t> successors = graph.successors(v);
      std::uint32_t& next = frames.back().next;
      while (next < successors.size() && !remaining[successors[next]]) ++next;
      if (next < successors.size()) {
        std::uint32_t w = successors[next++];
        if (index[w] == kUnvisited) {
          start(w);
        } else if (on_stack[w]) {
          lowlink[v] = std::min(lowlink[v], index[w]);
        }
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) {
        std::uint32_t u = frames.back().node;
        lowlink[u] = std::min(lowlink[u], lowlink[v]);
      }
      if (lowlink[v] != index[v]) continue;
      while (true) {
        if (node_stack.empty()) fatal("tarjan stack underflow");
        std::uint32_t w = node_stack.back();
        node_stack.pop_back();
        on_stack[w] = 0;
        components.push(w);
        if (w == v) break;
      }
      components.close();
    }
  }
  return components;
}

bool has_self_loop(const DenseGraph& graph, std::uint32_t v) {
  std::span<const std::uint32_t> successors = graph.successors(v);
  return std::find(successors.begin(), successors.end(), v) != successors.end();
}

}  // namespace

DenseOrder order_dense(const DenseGraph& graph, std::uint32_t emitted_count) {
  DenseOrder order;
  std::uint32_t n = graph.node_count();
  std::vector<std::uint64_t> count(n);
  std::vector<std::uint32_t> frontier;
  for (std::uint32_t v = 0; v < n; ++v) {
    count[v] = graph.in_degree(v);
    if (count[v] == 0) frontier.push_back(v);
  }
  if (layer(graph, count, std::move(frontier), nullptr, emitted_count, order.levels) == n) return order;

  std::vector<std::uint8_t> remaining(n);
  for (std::uint32_t v = 0; v < n; ++v) remaining[v] = count[v] > 0;
  FlatLists<std::uint32_t> components = strongly_connected(graph, remaining);

  // Circular components leave the remaining set; what stays is downstream.
  std::vector<std::uint8_t>& downstream = remaining;
  for (std::span<const std::uint32_t> component : components) {
    if (component.size() == 1 && !has_self_loop(graph, component[0])) continue;
    for (std::uint32_t v : component) {
      downstream[v] = 0;
      if (v < emitted_count) order.cycles.push(v);
    }
    order.cycles.close();
  }

  std::vector<std::uint64_t> inner(n, 0);
  for (std::uint32_t u = 0; u < n; ++u) {
    if (!downstream[u]) continue;
    for (std::uint32_t w : graph.successors(u)) {
      if (downstream[w]) ++inner[w];
    }
  }
  frontier.clear();
  for (std::uint32_t v = 0; v < n; ++v) {
    if (downstream[v] && inner[v] == 0) frontier.push_back(v);
  }
  layer(graph, inner, std::move(frontier), &downstream, emitted_count, order.downstream_levels);
  return order;
}

}  // namespace zem::graph

