#pragma once

// The text input of one cell applied to the mirror and the registrations:
// spilled arrays it breaks, its kind (empty, formula, number, boolean, text)
// and its value or formula. Recalculates nothing.

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

// A formula's trimmed text, "=" included.
struct FormulaInput {
  std::string text;
};
using CellInput = std::variant<value::CellValue, FormulaInput>;

CellInput classify_input(std::string_view input);

// The anchor of another cell's spilled array that the edit broke, if any.
std::vector<CellId> apply_cell_edits(RecalcState& state, mirror::DocMirror& mirror, SheetId sheet, CellId cell,
                                     std::uint32_t row, std::uint32_t col, std::string_view input,
                                     bool skip_cycle_check);

}  // namespace zem::core::scheduler
