#pragma once

// The loading of one sheet from already-parsed cell data: the path every
// snapshot load takes once identities are read.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "domain-types/src/cell_data.hpp"

namespace zem::core::mirror {

struct SheetHeader {
  SheetId id;
  std::string name;
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
};

// The identity of the cell at an index of the list, or why it has none.
using CellIdReader = std::function<std::expected<CellId, ComputeError>(std::size_t index, const domain::CellData& cell)>;

// An array formula's anchor and the corners of its array reference.
struct ArrayAnchor {
  CellId cell;
  CellPosition first;
  CellPosition last;
};

// A sheet built apart from any mirror, so that sheets can be built side by
// side and then installed in order.
struct PreparedSheet {
  std::unique_ptr<SheetMirror> sheet;
  std::vector<ArrayAnchor> anchors;
};

std::expected<PreparedSheet, ComputeError> prepare_sheet(SheetHeader header, std::vector<domain::CellData> cells,
                                                         const CellIdReader& cell_id);
// The same from cells that others read meanwhile: values are copied out.
std::expected<PreparedSheet, ComputeError> prepare_sheet(SheetHeader header, std::span<const domain::CellData> cells,
                                                         const CellIdReader& cell_id);
// Stores the sheet (replacing one with its identity), its name key and the
// spill projections and single-cell anchors of its array formulas.
std::expected<void, ComputeError> install_prepared_sheet(DocMirror& mirror, PreparedSheet prepared);

// Loads a sheet whose identity is already read; values and identity formulas
// are moved out of the cells. Fails, leaving the mirror unchanged, on the
// first identity the reader refuses or a cell outside the grid.
std::expected<void, ComputeError> load_sheet(DocMirror& mirror, SheetHeader sheet, std::vector<domain::CellData> cells,
                                             const CellIdReader& cell_id);

// A cell whose identity is already read, for callers that hold cells so.
struct CellLoad {
  CellId id;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  CellValue value;
  std::optional<IdentityFormula> identity_formula;
  // The cell came with formula text (not kept; it only makes the cell non-blank).
  bool has_formula_text = false;
  std::optional<std::string> array_ref;
};

struct SheetLoad {
  SheetId id;
  std::string name;
  std::uint32_t rows = 0;
  std::uint32_t cols = 0;
  std::vector<CellLoad> cells;
};

std::expected<void, ComputeError> load_sheet(DocMirror& mirror, SheetLoad sheet);

// "$AB$10" -> (9, 27); letters then a row number from 1, "$" anywhere.
std::optional<CellPosition> a1_cell_to_position(std::string_view text);

}  // namespace zem::core::mirror
