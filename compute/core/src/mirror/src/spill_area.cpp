#include "compute/core/src/mirror/src/spill_area.hpp"

namespace zem::core::mirror {

std::optional<CellId> find_spill_blocker(const DocMirror& mirror, SheetId sheet, std::uint32_t row,
                                         std::uint32_t col, std::uint32_t rows, std::uint32_t cols, CellId anchor) {
  const SheetMirror* s = mirror.sheet(sheet);
  for (std::uint64_t dr = 0; dr < rows; ++dr) {
    for (std::uint64_t dc = 0; dc < cols; ++dc) {
      if (dr == 0 && dc == 0) continue;
      std::uint64_t r = row + dr, c = col + dc;
      if (r > UINT32_MAX || c > UINT32_MAX) return std::nullopt;
      if (auto hit = mirror.projections.projection_at(sheet, std::uint32_t(r), std::uint32_t(c))) {
        if (hit->anchor != anchor) return hit->anchor;
        continue;
      }
      if (s == nullptr) continue;
      std::optional<SheetMirror::Slot> slot = s->slot_at(std::uint32_t(r), std::uint32_t(c));
      if (slot && (!s->value_of(*slot).is_null() || s->formula_of(*slot) != nullptr)) return s->id_of(*slot);
    }
  }
  return std::nullopt;
}

}  // namespace zem::core::mirror
