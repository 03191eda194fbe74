#pragma once

// Everything a front end needs to draw one rectangle of a sheet: each cell's
// text, flags, palette style and conditional-format visuals, the styles it
// does not hold yet, the merges, and the rows' and columns' sizes.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "compute/core/crates/compute-wire/src/viewport.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/render/render_state.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::core::store {

// A rectangle spanning more rows or columns than a sheet has, or more cells
// than this, is refused: each position costs a cell record.
inline constexpr std::uint64_t max_viewport_cells = 1'048'576;

// Rows start_row to end_row and columns start_col to end_col, ends excluded;
// one cell per position, row by row, hidden lines included. Only the sheet's
// palette changes (created when missing, extended by interning).
std::expected<wire::ViewportRenderData, ComputeError> build_viewport_cells(
    const EngineState& state, RenderState& render, cell::SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
    std::uint32_t end_row, std::uint32_t end_col, std::uint16_t known_palette_size, bool show_formulas);

// The distinct "cellRef" texts of the sheet's comments, in no set order.
std::vector<std::string> comment_cell_refs(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);
// Those texts that read as identities.
FlatSet<cell::CellId> commented_cells(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);

}  // namespace zem::core::store
