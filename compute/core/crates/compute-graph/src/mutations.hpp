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
    make_waiting();
    graph_.add_precedents_bulk();
  }

  // First registration of a cell in this batch; a cell that already has a
  // list is a broken invariant and stops the operation.
  void set_precedents_fresh(CellId cell, PrecedentList list);
  // Withdraws the cell's list and registers the new one.
  void replace_precedents(CellId cell, PrecedentList list);

 private:
  // Fresh registrations wait, their cells filed in registered_cells by the
  // check, until a window of them is made in turn (set_precedents_in_turn):
  // nothing reads the graph while the batch holds it.
  static constexpr std::size_t kWindow = 4096;
  void make_waiting();

  DependencyGraph& graph_;
  std::vector<Registration> waiting_;
  std::vector<SheetId> sheets_gaining_keys_;
};

}  // namespace zem::graph
