#pragma once

// Rectangles of the store as array values, and the one road by which
// evaluation reads stored columns.

#include <algorithm>
#include <cstdint>
#include <span>

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

// Visits the stored values of a column between two rows, inclusive, as runs
// of consecutive rows: visit(first row of the run, values). Rows past the
// stored values are not visited; nothing is visited for a column the sheet
// does not store.
template <class Visit>
void for_each_stored_run(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col, std::uint32_t first,
                         std::uint32_t last, Visit&& visit) {
  std::optional<std::span<const CellValue>> column = mirror.dense_column(sheet, col);
  if (!column || first >= column->size() || first > last) return;
  std::size_t end = std::min<std::size_t>(column->size(), std::size_t(last) + 1);
  visit(first, column->subspan(first, end - first));
}

// Whether the sheet stores a column at all.
bool has_stored_column(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col);

// A new shared array of the rectangle's stored values: dense column slots
// where the sheet has any dense column (rows past a column's values and
// columns without values read empty), else the cell records; the empty
// array for a sheet the store does not hold or reversed bounds.
SharedArray range_materialize(const mirror::DocMirror& mirror, const RangeKey& rect);

}  // namespace zem::core::eval
