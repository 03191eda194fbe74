#pragma once

// Which cells every formula reads, and the reverse views recalculation needs:
// the formulas that name a cell, the formulas that read a rectangle, and per
// sheet an interval tree over the rectangles read. The graph stores
// identities and rectangles only; callers translate positions.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/crates/compute-graph/src/cell_set.hpp"
#include "compute/core/crates/compute-graph/src/dependents_table.hpp"
#include "compute/core/crates/compute-graph/src/precedents_table.hpp"
#include "compute/core/crates/compute-graph/src/registered_cells.hpp"
#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/compute-graph/src/sheet_range_index.hpp"
#include "compute/core/crates/compute-graph/src/precedent.hpp"

namespace zem::graph {

class DependencyGraph {
 public:
  DependencyGraph() = default;
  static DependencyGraph with_capacity(std::size_t formula_hint, std::size_t dependent_hint);

  // Registers `list`, deduplicated, as the cell's precedent list. The
  // caller withdraws an earlier list first with remove_precedents. With
  // rebuild_trees off the sheet trees miss new rectangles until
  // add_precedents_bulk.
  void set_precedents(CellId cell, PrecedentList list, bool rebuild_trees);
  // The two halves of set_precedents with tree rebuilding off, for
  // registering many cells at once. store_list deduplicates the list and
  // stores it as the list of the cell numbered `node`, registering it;
  // add_readers then files the stored lists of many such nodes in the
  // reverse tables, in bulk, and appends the sheets that gained a rectangle
  // to `sheets_gaining_keys`.
  void store_list(std::uint32_t node, CellId cell, PrecedentList list);
  void add_readers(std::span<const std::uint32_t> nodes, std::vector<SheetId>& sheets_gaining_keys);
  // Withdraws the cell's list from every table; no list, no change.
  void remove_precedents(CellId cell);
  // Removes the cell as a node, including the Cell entries naming it in
  // other lists (their Range entries stay).
  void remove_cell_from_graph(CellId cell);
  void rebuild_sheet_tree(SheetId sheet);
  // Rebuilds every sheet tree and the per-sheet counts in one pass.
  void add_precedents_bulk();
  // Empties every table, keeping capacity, and zeroes both counters.
  void clear();

  // The tables, read directly by ordering, collection and reporting.
  PrecedentsTable precedents;
  DependentsTable dependents;
  FlatMap<RangeKey, CellSet> range_dependents;
  FlatMap<SheetId, SheetRangeIndex> sheet_trees;
  FlatSet<SheetId> sheets_with_ranges;
  FlatMap<SheetId, std::uint64_t> range_count_by_sheet;
  CellSet volatile_cells;
  std::uint64_t total_dep_edges = 0;
  std::uint64_t max_deps_per_cell = 0;

  RegisteredCells registered_cells() const { return {dependents, precedents}; }

  const PrecedentList* precedents_of(CellId cell) const;
  const CellSet* dependents_of(CellId cell) const;
  const CellSet* readers_of(const RangeKey& key) const;
  const SheetRangeIndex* tree_of(SheetId sheet) const;

 private:
  // add_readers for one short list, filed directly: gathering and sorting
  // pairs costs more than a handful of insertions. Same tables, same order.
  void add_list_readers(std::uint32_t node, std::vector<SheetId>& sheets_gaining_keys);
  // Makes the rectangle's entry; a new one counts for its sheet.
  void enter_range_key(const RangeKey& key, std::vector<SheetId>& sheets_gaining_keys);
  void drop_range_key(const RangeKey& key);
};

// Keeps the first occurrence of every entry, in order, and drops the rest.
void deduplicate(PrecedentList& list);

}  // namespace zem::graph
