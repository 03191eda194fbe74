#pragma once

// Writes the sheets of a workbook snapshot into a new document inside one
// write transaction: each sheet's entry in "sheetOrder", its map with "meta",
// numbered row and column identities, its cells with their positions, and the
// empty feature maps. One identity counter, starting at 1, numbers the rows
// and columns of all sheets in the order they are written; the order arrays
// hold them as computed runs, so they cost nothing per line.

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// The row and column identities written for a sheet.
struct SheetLines {
  doc::LineRun rows;
  doc::LineRun cols;
};

class SnapshotWriter {
 public:
  // "sheetOrder" must be the array that a new document holds.
  SnapshotWriter(ydoc::WriteTxn& txn, const doc::DocRoots& roots);

  // Starts a sheet whose size is at most a sheet's size; `cells` is how many
  // cells follow, to make room for them. Gives the sheet's row and column
  // identities.
  SheetLines begin_sheet(cell::SheetId id, std::string_view name, std::uint32_t rows, std::uint32_t cols,
                         std::size_t cells);
  // A cell of the current sheet; a position outside the declared size is not recorded.
  std::expected<void, ComputeError> write_cell(cell::CellId cell_id, const value::CellValue& value,
                                               std::uint32_t row, std::uint32_t col,
                                               std::optional<std::string_view> formula,
                                               const parser::IdentityFormula* identity_formula);
  // Adds the current sheet's empty feature maps.
  void end_sheet();
  // Leaves the workbook's maps empty.
  void finish();

 private:
  ydoc::WriteTxn& txn_;
  doc::DocRoots roots_;
  ydoc::ArrayRef sheet_order_;
  std::uint64_t next_line_id_ = 1;
  ydoc::MapRef sheet_{};
  ydoc::MapRef cell_grid_{};
  ydoc::MapRef cell_pos_{};
  ydoc::MapRef cells_{};
  SheetLines lines_;
};

}  // namespace zem::core::store
