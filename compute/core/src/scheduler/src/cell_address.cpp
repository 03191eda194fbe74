#include "compute/core/src/scheduler/src/cell_address.hpp"

namespace zem::core::scheduler {

std::optional<graph::CellAddress> cell_address(const mirror::DocMirror& mirror, cell::CellId cell) {
  std::optional<mirror::CellRef> ref = mirror.find_cell(cell);
  if (!ref) return std::nullopt;
  std::optional<mirror::CellPosition> at = ref->sheet->position_of(ref->slot);
  if (!at) return std::nullopt;
  return graph::CellAddress{ref->sheet->id, at->row, at->col};
}

}  // namespace zem::core::scheduler
