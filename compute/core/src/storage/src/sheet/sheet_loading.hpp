#pragma once

// A sheet brought from the document into engine form: its cells as a
// snapshot, its row and column pixel layout, its grid index, and the cell
// bound at a position. None of these fails: what is missing gives defaults.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/sheet_snapshot.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

inline constexpr std::uint32_t new_sheet_rows = 100;
inline constexpr std::uint32_t new_sheet_cols = 26;

// Every positioned cell with its value and formulas; none when the sheet has
// no readable name or no map. Without "rowOrder" and "colOrder" arrays the
// sheet has the new-sheet size and no cells.
std::optional<domain::SheetSnapshot> load_sheet_cells(const ydoc::Txn& txn, const doc::DocRoots& roots,
                                                      cell::SheetId sheet);
std::optional<domain::SheetSnapshot> load_sheet_cells(const ydoc::Doc& doc, const doc::DocRoots& roots,
                                                      cell::SheetId sheet);

// Pixels of a default column `width_chars` characters wide.
double column_width_px(double width_chars);
// Default sizes from the meta, hidden rows and columns from the document.
layout::SheetLayout build_sheet_layout(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                               std::uint32_t rows, std::uint32_t cols);

// The sheet's index over its order arrays, or fresh lines drawn for a sheet
// without any, with the snapshot's cells bound.
doc::GridIndex load_grid_index(const ydoc::Doc& doc, const doc::DocRoots& roots, cell::SheetId sheet,
                               const domain::SheetSnapshot& snapshot, doc::SharedIdentityGenerator generator);

// The sheet's cached grid index; null when there is none.
const doc::GridIndex* grid_of(const GridIndexes& grids, cell::SheetId sheet);

// The cell at the position: the cached index first, then the document's "cellGrid".
std::optional<cell::CellId> cell_id_at_cached(const ydoc::Doc& doc, const doc::DocRoots& roots,
                                              const GridIndexes& grids, cell::SheetId sheet, std::uint32_t row,
                                              std::uint32_t col);
// The same inside the caller's transaction, for many look-ups in a row.
std::optional<cell::CellId> cell_id_at_cached(const ydoc::Txn& txn, const doc::DocRoots& roots,
                                              const GridIndexes& grids, cell::SheetId sheet, std::uint32_t row,
                                              std::uint32_t col);

// A sheet's order arrays as texts and its position maps, inside the
// caller's transaction; all empty for a sheet the document lacks.
struct SheetOrders {
  std::vector<std::string> rows;
  std::vector<std::string> cols;
  std::optional<ydoc::MapRef> cell_grid;
  std::optional<ydoc::MapRef> cell_pos;
};
SheetOrders read_sheet_orders(const ydoc::Txn& txn, const doc::DocRoots& roots, cell::SheetId sheet);
// The identity "cellGrid" binds at (row text, column text), when it reads as one.
std::optional<cell::CellId> grid_cell(const ydoc::Txn& txn, std::optional<ydoc::MapRef> cell_grid,
                                      std::string_view row, std::string_view col);

struct LineKeys {
  std::vector<std::string> rows;
  std::vector<std::string> cols;
};
// The cached index's row and column identities in hex, in position order.
LineKeys row_col_id_keys(const GridIndexes& grids, cell::SheetId sheet);

// The "f" text of a cell map under `cell_hex`, inside the caller's transaction.
std::optional<std::string> read_cell_formula(const ydoc::Txn& txn, ydoc::MapRef cells, std::string_view cell_hex);

// Marks the rows hidden in "hiddenRows"; an empty list opens no transaction.
void hide_rows_in_doc(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::span<const std::uint32_t> rows);

}  // namespace zem::core::store
