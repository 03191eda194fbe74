#pragma once

// Moving a formula's references from one cell to another, as copies and
// fills do.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"

namespace zem::parser {

// A formula reference resolved to positions: kind is the reference's variant
// number, values hold the positions its kind uses (row, column, start and end).
struct ResolvedRef {
  std::uint32_t kind = 0;
  std::uint32_t values[4] = {};
};

struct ShiftedRef {
  std::uint32_t has_end_row = 0;
  std::uint32_t end_row = 0;
  std::uint32_t has_end_col = 0;
  std::uint32_t end_col = 0;
  std::uint64_t ref_index = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  bool invalid = false;
  friend bool operator==(const ShiftedRef&, const ShiftedRef&) = default;
};

// Moves the relative parts of each reference by the offset from the source
// cell to the destination cell; a part that would leave the sheet keeps its
// value and makes its output invalid.
std::vector<ShiftedRef> shift_formula_refs(std::span<const IdentityFormulaRef> refs, std::uint32_t source_row,
                                           std::uint32_t source_col, std::uint32_t dest_row, std::uint32_t dest_col,
                                           std::span<const ResolvedRef> resolved);

}  // namespace zem::parser
