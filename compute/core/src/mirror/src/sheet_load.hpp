#pragma once

// The loading of one sheet from already-parsed cell data: the path every
// snapshot load takes once identities are read.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::mirror {

// The grid a loaded cell must lie in; positions beyond it would make dense
// columns of any length the input asks for.
inline constexpr std::uint32_t kSheetRowLimit = 1'048'576;
inline constexpr std::uint32_t kSheetColLimit = 16'384;

struct CellLoad {
  CellId id;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  CellValue value;
  std::optional<IdentityFormula> identity_formula;
  // The snapshot carried formula text (not kept; it only makes the cell non-blank).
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

// Fails, leaving the mirror unchanged, when a cell lies outside the grid.
std::expected<void, ComputeError> load_sheet(DocMirror& mirror, SheetLoad sheet);

// "$AB$10" -> (9, 27); letters then a row number from 1, "$" anywhere.
std::optional<CellPosition> a1_cell_to_position(std::string_view text);

}  // namespace zem::core::mirror
