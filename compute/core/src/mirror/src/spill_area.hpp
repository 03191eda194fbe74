#pragma once

// Whether a spilled array may take its rectangle.

#include <cstdint>
#include <optional>

#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::mirror {

// The first cell, row by row, that keeps the anchor's array from spilling
// over rows x cols: another array's anchor whose projection covers a position,
// or a cell holding a value or a formula. The anchor's own position and its
// own projection never block.
std::optional<CellId> find_spill_blocker(const DocMirror& mirror, SheetId sheet, std::uint32_t row,
                                         std::uint32_t col, std::uint32_t rows, std::uint32_t cols, CellId anchor);

}  // namespace zem::core::mirror
