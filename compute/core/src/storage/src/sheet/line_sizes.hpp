#pragma once

#include <cmath>

// Row heights and column widths as the document stores them ("rowHeights" and
// "colWidths" by line identity), hidden rows and columns ("hiddenRows" and
// "hiddenCols" by position in decimal), and lines found by identity text.

#include <cstdint>
#include <optional>
#include <string_view>
#include <span>
#include <vector>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

inline constexpr double default_row_height = 15.0;
inline constexpr double default_col_width = 8.43;

// Characters to pixels as the grid draws columns: truncated, plus the 5-pixel
// padding; 0 for a width of 0 or less, NaN for NaN.
inline double col_width_chars_to_px(double width) {
  if (width <= 0) return 0.0;
  return std::trunc((width * 256 + 16) * 0.00390625 * 8) + 5;
}
inline double row_height_pt_to_px(double height) { return height * 96 / 72; }

bool is_row_hidden_in_doc(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t row);
bool is_col_hidden_in_doc(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t col);
// Every hidden position, ascending; keys that are no decimal position are
// skipped, "+7" and "7" both give 7.
std::vector<std::uint32_t> read_hidden_rows(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);
std::vector<std::uint32_t> read_hidden_cols(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);
// Removes the rows' keys; an empty list opens no transaction.
void unhide_rows_in_doc(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::span<const std::uint32_t> row_indexes);

// Points; 0 when hidden, the default when nothing numeric is stored.
double read_row_height(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t row,
                       const doc::GridIndex* grid);
// Characters; 0 when hidden, the default when nothing numeric is stored.
double read_col_width(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t col,
                      const doc::GridIndex* grid);

// The position of the row (or column) whose identity the hex text gives.
std::optional<std::uint32_t> index_of_id_hex(const GridIndexes& grids, cell::SheetId sheet, std::string_view id_hex,
                                             bool is_row);

}  // namespace zem::core::store
