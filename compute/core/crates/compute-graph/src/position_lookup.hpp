#pragma once

// Where a cell stands. The graph keeps no positions: the mirror of the
// document answers through CellAddressSource.

#include <cstdint>
#include <optional>

#include "compute/core/crates/compute-graph/src/precedent.hpp"

namespace zem::graph {

struct CellAddress {
  SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const CellAddress&, const CellAddress&) = default;
};

class CellAddressSource {
 public:
  virtual ~CellAddressSource() = default;
  // The cell's sheet and position, or nothing when the cell cannot be placed.
  virtual std::optional<CellAddress> cell_address(CellId cell) const = 0;
};

// The positions seen by one recalculation, and whether any lookup failed.
// Callers clear missing_position before a call; the graph only ever sets it.
struct PositionLookup {
  const CellAddressSource& mirror;
  bool missing_position = false;

  std::optional<CellAddress> locate(CellId cell) {
    std::optional<CellAddress> found = mirror.cell_address(cell);
    if (!found) missing_position = true;
    return found;
  }
};

}  // namespace zem::graph
