#pragma once

// Where the mirror places a cell: its sheet, then its position there.

#include <optional>

#include "compute/core/crates/compute-graph/src/position_lookup.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::scheduler {

std::optional<graph::CellAddress> cell_address(const mirror::DocMirror& mirror, cell::CellId cell);

// The mirror seen by the graph's ordering and collection.
class MirrorAddresses : public graph::CellAddressSource {
 public:
  explicit MirrorAddresses(const mirror::DocMirror& mirror) : mirror_(mirror) {}
  std::optional<graph::CellAddress> cell_address(cell::CellId cell) const override {
    return scheduler::cell_address(mirror_, cell);
  }

 private:
  const mirror::DocMirror& mirror_;
};

}  // namespace zem::core::scheduler
