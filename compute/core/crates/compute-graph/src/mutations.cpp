#include "compute/core/crates/compute-graph/src/mutations.hpp"

#include <fmt/format.h>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::graph {

void BatchMutations::set_precedents_fresh(CellId cell, PrecedentList list) {
  if (graph_.registered_cells().contains(cell) || !group_cells_.insert(cell)) {
    fatal(fmt::format("BatchMutations::set_precedents_fresh called on cell {} which already has precedents",
                      display_cell_id(cell)));
  }
  group_.push_back(Fresh{cell, std::move(list)});
  if (group_.size() == kGroupSize) store_group();
}

void BatchMutations::replace_precedents(CellId cell, PrecedentList list) {
  add_waiting_readers();
  graph_.remove_precedents(cell);
  graph_.set_precedents(cell, std::move(list), false);
}

void BatchMutations::store_group() {
  // Numbering first and storing after: each loop alone keeps many loads in
  // flight, which interleaved they do not.
  std::size_t first = waiting_.size();
  for (const Fresh& fresh : group_) waiting_.push_back(graph_.dependents.node_of(fresh.cell));
  for (std::size_t k = 0; k < group_.size(); ++k) {
    graph_.store_list(waiting_[first + k], group_[k].cell, std::move(group_[k].list));
  }
  group_.clear();
  group_cells_.clear();
}

void BatchMutations::add_waiting_readers() {
  store_group();
  // The trees are rebuilt whole when the batch ends.
  graph_.add_readers(waiting_, sheets_gaining_keys_);
  sheets_gaining_keys_.clear();
  waiting_.clear();
}

}  // namespace zem::graph
