#include "compute/core/src/scheduler/src/cell_address.hpp"

namespace zem::core::scheduler {

std::optional<graph::CellAddress> cell_address(const mirror::DocMirror& mirror, cell::CellId cell) {
  std::optional<cell::SheetId> sheet = mirror.sheet_of_cell(cell);
  if (!sheet) return std::nullopt;
  std::optional<mirror::CellPosition> at = mirror.position_of(*sheet, cell);
  if (!at) return std::nullopt;
  return graph::CellAddress{*sheet, at->row, at->col};
}

}  // namespace zem::core::scheduler
