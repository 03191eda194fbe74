#pragma once

// Evaluation levels for a set of cells, with circular references set apart.

#include <span>
#include <vector>

#include "compute/core/crates/compute-graph/src/affected.hpp"
#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/crates/compute-graph/src/flat_lists.hpp"
#include "compute/core/crates/compute-graph/src/ordered_cell_set.hpp"
#include "compute/core/crates/compute-graph/src/position_lookup.hpp"

namespace zem::graph {

using CellLists = FlatLists<CellId>;

struct TopoOrder {
  // Ordinary levels sorted by position, then the downstream levels.
  CellLists levels;
  // Every cell of every circular component, sorted by position.
  std::vector<CellId> cyclic_cells;
  bool missing_position = false;
};

struct AffectedTopoOrder {
  CellLists levels;
  CellLists cycles;
  CellLists downstream_levels;
};

// Orders an explicit list of cells, taking edges from direct dependents and
// from readers of registered rectangles that contain a cell's position.
TopoOrder topo_order_full(const DependencyGraph& graph, std::span<const CellId> cells,
                          const CellAddressSource& mirror);

// Orders a set of affected cells over the subgraph with junctions.
AffectedTopoOrder topo_order_affected(const DependencyGraph& graph, const OrderedCellSet& affected,
                                      PositionLookup& lookup);
// The same for the result of collect_affected_cells, reusing what the
// collection learnt.
AffectedTopoOrder topo_order_affected(const DependencyGraph& graph, const AffectedCells& affected,
                                      PositionLookup& lookup);

// True when the edge from `source` (at `source_at`) to `reader` that a
// rectangle implies is dropped: the reader reads the source only through a
// selective rectangle and the source itself reads the reader.
bool selective_back_reference(const DependencyGraph& graph, CellId source, CellId reader,
                              const CellAddress& source_at, const CellAddressSource& mirror);

}  // namespace zem::graph
