#pragma once

// How one cell looks, from the engine's tables: the table style lent at its
// position, its resolved format, the number format a formula cell borrows
// from what it refers to, and the text it shows.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "compute/core/crates/compute-formats/src/culture.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/render/render_state.hpp"
#include "domain-types/src/cell_format.hpp"

namespace zem::core::store {

// Null when the engine holds no grid index for the sheet.
const doc::GridIndex* sheet_grid(const EngineState& state, cell::SheetId sheet);
std::optional<domain::CellFormat> table_layer(const EngineState& state, cell::SheetId sheet, std::uint32_t row,
                                              std::uint32_t col);

// Every stored layer and the table style; no theme colour replaced and no
// number format borrowed.
domain::CellFormat resolved_cell_format(const EngineState& state, cell::SheetId sheet, cell::CellId cell,
                                        std::uint32_t row, std::uint32_t col);

// Resolves many cells of one sheet, reading each column's and row's format
// from the document once; the same layers as resolve_cell_format.
class SheetFormats {
 public:
  SheetFormats(const EngineState& state, cell::SheetId sheet);
  // Default, column and row formats.
  domain::CellFormat axis_format(std::uint32_t row, std::uint32_t col);
  // Those, the table style and the cell's own format.
  domain::CellFormat cell_format(cell::CellId cell, std::uint32_t row, std::uint32_t col);

 private:
  const EngineState& state_;
  cell::SheetId sheet_;
  const doc::GridIndex* grid_;
  std::unordered_map<std::uint32_t, std::optional<domain::CellFormat>> cols_;
  std::unordered_map<std::uint32_t, std::optional<domain::CellFormat>> rows_;
};

// When the number format is absent or exactly "General", the one the cell's
// formula borrows, if any.
void borrow_number_format(const EngineState& state, cell::CellId cell, domain::CellFormat& format);

// The value under the format's number format ("General" without one).
std::string shown_text(const value::CellValue& value, const domain::CellFormat& format,
                       const formats::LocaleInfo& culture);

// The text the value shows at the position, with what the cell there borrows.
std::string cell_display_text(const EngineState& state, const RenderState& render, const value::CellValue& value,
                              cell::SheetId sheet, std::uint32_t row, std::uint32_t col);

}  // namespace zem::core::store
