#include "compute/core/crates/compute-graph/src/precedent.hpp"

#include <fmt/format.h>

namespace zem::graph {

std::string display_cell_id(CellId id) {
  std::uint64_t hi = id.high();
  std::uint64_t lo = id.low();
  return fmt::format("CellId({:08x}-{:04x}-{:04x}-{:04x}-{:012x})", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF,
                     lo >> 48, lo & 0xFFFFFFFFFFFFull);
}

}  // namespace zem::graph
