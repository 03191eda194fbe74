#include "compute/core/crates/compute-graph/src/mutations.hpp"

#include <fmt/format.h>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::graph {

void BatchMutations::set_precedents_fresh(CellId cell, PrecedentList list) {
  if (graph_.registered_cells.contains(cell)) {
    fatal(fmt::format("BatchMutations::set_precedents_fresh called on cell {} which already has precedents",
                      display_cell_id(cell)));
  }
  graph_.set_precedents(cell, std::move(list), false);
}

void BatchMutations::replace_precedents(CellId cell, PrecedentList list) {
  graph_.remove_precedents(cell);
  graph_.set_precedents(cell, std::move(list), false);
}

}  // namespace zem::graph
