#pragma once

// A cell's effective format, layer over layer: the workbook default, its
// column's format ("colFormats"), its row's ("rowFormats"), an optional layer
// from the caller (the table style at the position) and the cell's own. Row
// and column formats are keyed by line identity, so they move with the line.
// A formula cell without a number format may show the one of the first cell
// its formula refers to.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "domain-types/src/cell_format.hpp"

namespace zem::core::store {

using domain::CellFormat;

// None without a grid, beyond its lines, or without a stored format.
std::optional<CellFormat> read_col_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                          std::uint32_t col, const doc::GridIndex* grid);
std::optional<CellFormat> read_row_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                          std::uint32_t row, const doc::GridIndex* grid);

// The format of an empty position: default, column, row.
CellFormat resolve_axis_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                               std::uint32_t row, std::uint32_t col, const doc::GridIndex* grid);
// Every layer, the cell's own read from its properties under `cell_key`.
CellFormat resolve_cell_format(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                               std::string_view cell_key, std::uint32_t row, std::uint32_t col,
                               const std::optional<CellFormat>& extra, const doc::GridIndex* grid);
// Every layer, with the cell's own given (all absent for a cell without one).
CellFormat resolve_cell_format_explicit(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                                        std::uint32_t row, std::uint32_t col, const std::optional<CellFormat>& extra,
                                        const CellFormat& cell_layer, const doc::GridIndex* grid);

// The table-style layer at a sheet position, and a sheet's grid index (null
// when none is cached).
using TableStyleLayer = std::function<std::optional<CellFormat>(cell::SheetId, std::uint32_t, std::uint32_t)>;
using SheetGrid = std::function<const doc::GridIndex*(cell::SheetId)>;

inline constexpr int display_format_depth = 8;

// For a formula cell: the number format of the first single cell its formula
// refers to, followed through such cells while theirs is absent or "General",
// at most `depth` references.
std::optional<std::string> resolve_display_format(cell::CellId cell, const mirror::DocMirror& mirror,
                                                  const ydoc::Doc& doc, const doc::DocRoots& roots,
                                                  const TableStyleLayer& table_style, const SheetGrid& grids,
                                                  int depth = display_format_depth);

// The identity an import placed at "row:col" (decimal positions).
std::optional<std::string> imported_cell_id_at(const std::unordered_map<std::string, std::string>& positions,
                                               std::uint32_t row, std::uint32_t col);

}  // namespace zem::core::store
