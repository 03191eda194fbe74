#pragma once

// The rectangles the front end shows, by viewport id: the host's own and one
// fetch record per sheet kept by the binary viewport requests.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "compute/core/crates/compute-wire/src/cell_patch.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::core::store {

struct ViewportEntry {
  cell::SheetId sheet_id;
  // Half-open: rows start_row <= r < end_row, the same for columns. Stored as given.
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
  // Styles of the sheet's palette the front end holds; host entries keep 0.
  std::uint16_t palette_count = 0;
  friend bool operator==(const ViewportEntry&, const ViewportEntry&) = default;
};

// Ids compare byte for byte.
using ViewportRegistry = std::unordered_map<std::string, ViewportEntry>;

// Both ends included, as patches cut cells; an empty rectangle holds no cell.
inline wire::ViewportRect inclusive_rect(const ViewportEntry& viewport) {
  if (viewport.end_row <= viewport.start_row || viewport.end_col <= viewport.start_col) return {1, 1, 0, 0};
  return {viewport.start_row, viewport.start_col, viewport.end_row - 1, viewport.end_col - 1};
}

}  // namespace zem::core::store
