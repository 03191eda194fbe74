#include "compute/core/crates/compute-graph/src/mutations.hpp"

#include <fmt/format.h>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::graph {

void BatchMutations::set_precedents_fresh(CellId cell, PrecedentList list) {
  if (!graph_.registered_cells.insert(cell)) {
    fatal(fmt::format("BatchMutations::set_precedents_fresh called on cell {} which already has precedents",
                      display_cell_id(cell)));
  }
  waiting_.push_back(Registration{cell, std::move(list)});
  if (waiting_.size() == kWindow) make_waiting();
}

void BatchMutations::replace_precedents(CellId cell, PrecedentList list) {
  make_waiting();
  graph_.remove_precedents(cell);
  graph_.set_precedents(cell, std::move(list), false);
}

void BatchMutations::make_waiting() {
  // The trees are rebuilt whole when the batch ends.
  graph_.set_precedents_in_turn(waiting_, sheets_gaining_keys_);
  sheets_gaining_keys_.clear();
  waiting_.clear();
}

}  // namespace zem::graph
