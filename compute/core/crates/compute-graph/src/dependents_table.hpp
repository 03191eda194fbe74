#pragma once

// The formulas that name each cell, kept by dense node number: a cell gets
// its number the first time it is named or registers a list, and keeps it
// until the table is cleared. Walking from a cell to the formulas that read
// it, and on to theirs, then follows arrays instead of hash lookups.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/crates/compute-graph/src/cell_set.hpp"
#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/compute-graph/src/node_entries.hpp"
#include "compute/core/crates/compute-graph/src/node_index.hpp"

namespace zem::graph {

class DependentsTable {
  using CellId = cell::CellId;

 public:
  struct Entry {
    CellId key;
    CellSet value;
  };

  // Visits the cells that have dependents, by node number.
  struct HasDependents {
    const NodeArray<Entry>* entries;
    bool operator()(std::size_t node) const { return !(*entries)[node].value.empty(); }
  };
  using Iterator = NodeEntryIterator<Entry, HasDependents>;

  Iterator begin() const { return {&entries_, 0, HasDependents{&entries_}}; }
  Iterator end() const { return {&entries_, entries_.size(), HasDependents{&entries_}}; }
  // Cells with at least one dependent.
  std::size_t size() const { return with_dependents_; }
  bool empty() const { return with_dependents_ == 0; }
  // Room for numbering `cells` cells without growth, and for `nodes` entries
  // in the array by node, which costs only address space until used.
  void reserve(std::size_t cells, std::size_t nodes);
  void clear();

  // The cell's node number, given on first sight.
  std::uint32_t node_of(CellId cell);
  // The cell's node number, or kNoNode for a cell never seen.
  std::uint32_t find_node(CellId cell) const;
  std::uint32_t node_count() const { return std::uint32_t(entries_.size()); }

  // The dependents of a cell, or nothing when it has none.
  const CellSet* find(CellId cell) const { return dependents(find_node(cell)); }
  const CellSet* dependents(std::uint32_t node) const {
    if (node == kNoNode || entries_[node].value.empty()) return nullptr;
    return &entries_[node].value;
  }

  // node_of for every cell: the cells already numbered are looked up on
  // the worker pool, then the others numbered one after the other, each
  // cell once however often it comes.
  void nodes_of(std::span<const CellId> cells, std::span<std::uint32_t> nodes);

  // Files reader i (node reader_nodes[i]) among the dependents of node
  // named[i], for every i, each set taking its readers in that order.
  void add_all(std::span<const std::uint32_t> named, std::span<const CellId> readers,
               std::span<const std::uint32_t> reader_nodes);
  // Files one reader among the dependents of node `named`.
  void add(std::uint32_t named, CellId reader, std::uint32_t reader_node);
  // Removes `reader` from the dependents of `named`, if there.
  void remove(CellId named, CellId reader);
  // Takes all dependents of the cell out of the table.
  CellSet take(CellId cell);

 private:
  // The cell of a numbered node, for the index.
  auto cell_of() const {
    return [this](std::uint32_t node) { return entries_[node].key; };
  }

  NodeIndex numbers_;
  NodeArray<Entry> entries_;
  std::size_t with_dependents_ = 0;
};

}  // namespace zem::graph
