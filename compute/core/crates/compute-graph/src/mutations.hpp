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
  // Fresh registrations store their lists at once; the reverse tables take
  // them in bulk when the batch ends or before a replacement, as nothing
  // reads the graph while the batch holds it.
  void add_waiting_readers();

  DependencyGraph& graph_;
  std::vector<std::uint32_t> waiting_;
  std::vector<SheetId> sheets_gaining_keys_;
};

}  // namespace zem::graph
