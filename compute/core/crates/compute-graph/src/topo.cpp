#include "compute/core/crates/compute-graph/src/topo.hpp"

#include <algorithm>
#include <optional>

#include "compute/core/crates/compute-graph/src/layering.hpp"

namespace zem::graph {

namespace {

bool reads_position_in_full(const PrecedentList& list, const CellAddress& at) {
  return std::any_of(list.begin(), list.end(), [&](const Precedent& p) {
    return p.is_range() && !p.selective() && p.key().contains(at.sheet, at.row, at.col);
  });
}

// Sheets by identity value, then row by row, left to right; cells without a
// position last, by identity.
bool position_before(const std::optional<CellAddress>& a_at, CellId a, const std::optional<CellAddress>& b_at,
                     CellId b) {
  if (a_at && b_at) {
    if (a_at->sheet != b_at->sheet) return a_at->sheet < b_at->sheet;
    if (a_at->row != b_at->row) return a_at->row < b_at->row;
    return a_at->col < b_at->col;
  }
  if (a_at || b_at) return bool(a_at);
  return a < b;
}

std::uint64_t pair_key(std::uint32_t from, std::uint32_t to) { return std::uint64_t(from) << 32 | to; }

}  // namespace

bool selective_back_reference(const DependencyGraph& graph, CellId source, CellId reader,
                              const CellAddress& source_at, const CellAddressSource& mirror) {
  const PrecedentList* reader_list = graph.precedents_of(reader);
  if (reader_list == nullptr || reads_position_in_full(*reader_list, source_at)) return false;
  const PrecedentList* source_list = graph.precedents_of(source);
  if (source_list == nullptr) return false;
  std::optional<std::optional<CellAddress>> reader_at;
  for (const Precedent& p : *source_list) {
    if (p.is_cell()) {
      if (p.cell_id() == reader) return true;
      continue;
    }
    if (!reader_at) reader_at = mirror.cell_address(reader);
    if (*reader_at && p.key().contains((*reader_at)->sheet, (*reader_at)->row, (*reader_at)->col)) return true;
  }
  return false;
}

TopoOrder topo_order_full(const DependencyGraph& graph, std::span<const CellId> cells,
                          const CellAddressSource& mirror) {
  TopoOrder result;
  if (cells.empty()) return result;
  OrderedCellSet input(cells.size());
  for (CellId cell : cells) input.insert(cell);
  auto n = std::uint32_t(input.size());
  DenseGraph dense(n);
  std::vector<std::optional<CellAddress>> positions(n);
  FlatSet<std::uint64_t> range_edges;

  for (std::uint32_t i = 0; i < n; ++i) {
    CellId cell = input[i];
    const CellSet* dependents = graph.dependents_of(cell);
    if (dependents != nullptr) {
      for (CellId d : *dependents) {
        if (std::optional<std::uint32_t> j = input.index_of(d)) dense.add_edge(i, *j);
      }
    }
    positions[i] = mirror.cell_address(cell);
    if (!positions[i]) {
      result.missing_position = true;
      continue;
    }
    const CellAddress& at = *positions[i];
    const SheetRangeIndex* tree = graph.tree_of(at.sheet);
    if (tree == nullptr) continue;
    tree->visit_containing(at.row, at.col, [&](const RangeKey& key) {
      const CellSet* readers = graph.readers_of(key);
      if (readers == nullptr) return;
      for (CellId d : *readers) {
        std::optional<std::uint32_t> j = input.index_of(d);
        if (!j) continue;
        if (dependents != nullptr && dependents->contains(d)) continue;
        if (d == cell) {
          const PrecedentList* own = graph.precedents_of(cell);
          if (own == nullptr || !reads_position_in_full(*own, at)) continue;
        }
        if (selective_back_reference(graph, cell, d, at, mirror)) continue;
        if (range_edges.insert(pair_key(i, *j))) dense.add_edge(i, *j);
      }
    });
  }
  dense.finish();
  DenseOrder order = order_dense(dense, n);

  auto before = [&](std::uint32_t a, std::uint32_t b) {
    return position_before(positions[a], input[a], positions[b], input[b]);
  };
  std::vector<std::uint32_t> sorted;
  for (std::span<const std::uint32_t> level : order.levels) {
    sorted.assign(level.begin(), level.end());
    std::sort(sorted.begin(), sorted.end(), before);
    for (std::uint32_t v : sorted) result.levels.push(input[v]);
    result.levels.close();
  }
  for (std::span<const std::uint32_t> level : order.downstream_levels) {
    for (std::uint32_t v : level) result.levels.push(input[v]);
    result.levels.close();
  }
  sorted.assign(order.cycles.items().begin(), order.cycles.items().end());
  std::sort(sorted.begin(), sorted.end(), before);
  for (std::uint32_t v : sorted) result.cyclic_cells.push_back(input[v]);
  return result;
}

namespace {

AffectedTopoOrder order_subgraph(const OrderedCellSet& affected, const AffectedSubgraph& subgraph) {
  AffectedTopoOrder result;
  DenseOrder order = order_dense(subgraph.dense(), subgraph.cell_count());
  auto to_cells = [&](const FlatLists<std::uint32_t>& lists, CellLists& out) {
    for (std::span<const std::uint32_t> list : lists) {
      for (std::uint32_t v : list) out.push(affected[v]);
      out.close();
    }
  };
  to_cells(order.levels, result.levels);
  to_cells(order.cycles, result.cycles);
  to_cells(order.downstream_levels, result.downstream_levels);
  return result;
}

}  // namespace

AffectedTopoOrder topo_order_affected(const DependencyGraph& graph, const OrderedCellSet& affected,
                                      PositionLookup& lookup) {
  if (affected.empty()) return {};
  return order_subgraph(affected, build_affected_subgraph(graph, affected, lookup));
}

AffectedTopoOrder topo_order_affected(const DependencyGraph& graph, const AffectedCells& affected,
                                      PositionLookup& lookup) {
  if (affected.cells.empty()) return {};
  return order_subgraph(affected.cells, build_affected_subgraph(graph, affected.cells, affected.facts, lookup));
}

}  // namespace zem::graph
