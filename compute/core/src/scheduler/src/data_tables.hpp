#pragma once

// The cells of data tables during a pass: the table formula evaluated once
// per cell of each table with the input cells holding the values of the
// table's left column and top row, the cells depending on them evaluated
// again each time, and everything restored afterwards.

#include <span>
#include <utility>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"

namespace zem::core::scheduler {

// The values of the table cells among `cells`, and of every other position of
// their tables that receives one, row by row, tables in the order of their
// sheet text, first row and first column.
std::vector<std::pair<CellId, value::CellValue>> evaluate_data_tables(RecalcState& state, mirror::DocMirror& mirror,
                                                                      std::span<const CellId> cells);

// "A1" for (0, 0); columns in bijective base 26.
std::string a1_text(std::uint32_t row, std::uint32_t col);

}  // namespace zem::core::scheduler
