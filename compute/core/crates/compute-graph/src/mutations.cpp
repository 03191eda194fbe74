#include "compute/core/crates/compute-graph/src/mutations.hpp"

#include <fmt/format.h>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::graph {

void BatchMutations::set_precedents_fresh(CellId cell, PrecedentList list) {
  // A registered cell has its node already, so numbering changes nothing
  // on the way to the fault.
  std::uint32_t node = graph_.dependents.node_of(cell);
  if (graph_.precedents.is_registered(node)) {
    fatal(fmt::format("BatchMutations::set_precedents_fresh called on cell {} which already has precedents",
                      display_cell_id(cell)));
  }
  graph_.store_list(node, cell, std::move(list));
  waiting_.push_back(node);
}

void BatchMutations::replace_precedents(CellId cell, PrecedentList list) {
  add_waiting_readers();
  graph_.remove_precedents(cell);
  graph_.set_precedents(cell, std::move(list), false);
}

void BatchMutations::add_waiting_readers() {
  // The trees are rebuilt whole when the batch ends.
  graph_.add_readers(waiting_, sheets_gaining_keys_);
  sheets_gaining_keys_.clear();
  waiting_.clear();
}

}  // namespace zem::graph
