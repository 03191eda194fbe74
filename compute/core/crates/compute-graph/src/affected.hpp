#pragma once

// What a change reaches, and how the reached cells depend on one another.

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/crates/compute-graph/src/layering.hpp"
#include "compute/core/crates/compute-graph/src/ordered_cell_set.hpp"
#include "compute/core/crates/compute-graph/src/position_lookup.hpp"

namespace zem::graph {

// What is known of a set of affected cells, by their number in the set:
// each cell's position, and the edges of direct references among them
// (from the cell read to its reader).
struct AffectedFacts {
  std::vector<std::optional<CellAddress>> positions;
  // Each cell's node number in the graph's tables, or kNoNode.
  std::vector<std::uint32_t> nodes;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> direct_edges;
};

struct AffectedCells {
  OrderedCellSet cells;
  bool missing_position = false;
  // Learnt while collecting, so that ordering need not look again.
  AffectedFacts facts;
};

// The changed cells, every volatile cell, and everything reached from them
// through direct dependents and through readers of rectangles containing a
// reached cell.
AffectedCells collect_affected_cells(const DependencyGraph& graph, std::span<const CellId> changed,
                                     PositionLookup& lookup);

// A junction between the cells inside one rectangle and its readers;
// numbered from 0 within one subgraph.
struct RangeNode {
  std::uint64_t number = 0;
  friend bool operator==(RangeNode, RangeNode) = default;
};
using NodeKey = std::variant<CellId, RangeNode>;

// The dependency graph restricted to a set of affected cells, with junctions.
// Node i < cell_count() is the i-th affected cell; the junctions follow.
class AffectedSubgraph {
 public:
  AffectedSubgraph(const OrderedCellSet& cells, DenseGraph graph) : cells_(&cells), graph_(std::move(graph)) {}

  const DenseGraph& dense() const { return graph_; }
  std::uint32_t cell_count() const { return std::uint32_t(cells_->size()); }
  NodeKey node(std::uint32_t i) const;

  // Keyed views: successors in the order the edges were added, and the
  // number of edges entering a node (nothing for an unknown node).
  std::vector<NodeKey> successors(const NodeKey& node) const;
  std::optional<std::uint64_t> in_degree(const NodeKey& node) const;
  std::uint64_t junction_count() const { return graph_.node_count() - cell_count(); }

 private:
  std::optional<std::uint32_t> number_of(const NodeKey& node) const;
  const OrderedCellSet* cells_;
  DenseGraph graph_;
};

// The subgraph over `affected`. Cells inside rectangles are found through the
// sheet trees, which must be current, as for collection.
AffectedSubgraph build_affected_subgraph(const DependencyGraph& graph, const OrderedCellSet& affected,
                                         const AffectedFacts& facts, PositionLookup& lookup);
AffectedSubgraph build_affected_subgraph(const DependencyGraph& graph, const OrderedCellSet& affected,
                                         PositionLookup& lookup);

}  // namespace zem::graph
