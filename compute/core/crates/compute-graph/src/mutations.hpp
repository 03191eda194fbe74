#pragma once

// Many registrations with one tree rebuild: while a batch is open the sheet
// trees are not maintained; leaving its scope on any path rebuilds them.

#include <vector>

#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"

namespace zem::graph {

class BatchMutations {
 public:
  explicit BatchMutations(DependencyGraph& graph) : graph_(graph) {}
  BatchMutations(const BatchMutations&) = delete;
  BatchMutations& operator=(const BatchMutations&) = delete;
  ~BatchMutations() {
    add_waiting_readers();
    graph_.add_precedents_bulk();
  }

  // First registration of a cell in this batch; a cell that already has a
  // list is a broken invariant and stops the operation.
  void set_precedents_fresh(CellId cell, PrecedentList list);
  // Withdraws the cell's list and registers the new one.
  void replace_precedents(CellId cell, PrecedentList list);

 private:
  struct Fresh {
    CellId cell;
    PrecedentList list;
  };

  // Nothing reads the graph while the batch holds it, so its work waits
  // until it can be done in bulk. A fresh registration is checked against
  // the graph and the cells of the group it joins; a full group is
  // numbered and stored at once, and the reverse tables take the stored
  // lists when the batch ends or before a replacement.
  static constexpr std::size_t kGroupSize = 4096;
  void store_group();
  void add_waiting_readers();

  DependencyGraph& graph_;
  std::vector<Fresh> group_;
  FlatSet<CellId> group_cells_{kGroupSize};
  std::vector<std::uint32_t> waiting_;
  std::vector<SheetId> sheets_gaining_keys_;
};

}  // namespace zem::graph
