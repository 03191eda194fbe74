#pragma once

// Rectangles of the store as array values, and the one road by which
// evaluation reads stored columns.

#include <algorithm>
#include <cstdint>
#include <span>

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

// Visits the stored values of a column between two rows, inclusive, as runs
// of consecutive rows: visit(first row of the run, values). Stretches of empty
// rows may be skipped; nothing is visited for a column the sheet does not store.
template <class Visit>
void for_each_stored_run(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col, std::uint32_t first,
                         std::uint32_t last, Visit&& visit) {
  const mirror::PagedColumn* column = mirror.dense_column(sheet, col);
  if (column == nullptr || first > last) return;
  std::uint64_t end = std::min<std::uint64_t>(column->size(), std::uint64_t(last) + 1);
  for (mirror::ColumnRuns runs(column, first, end); auto run = runs.next();) {
    if (!run->empty()) visit(std::uint32_t(run->row), run->span());
  }
}

// The stored value at a row of a sheet's column, empty where none is stored.
inline const CellValue& stored_value_at(const mirror::SheetMirror& sheet, std::uint32_t col, std::uint32_t row) {
  static const CellValue kEmpty;
  const mirror::PagedColumn* column = sheet.column(col);
  return column != nullptr ? column->at(row) : kEmpty;
}

// Whether the sheet stores a column at all.
bool has_stored_column(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col);

// A new shared array of the rectangle's stored values: dense column slots
// where the sheet has any dense column (rows past a column's values and
// columns without values read empty), else the cell records; the empty
// array for a sheet the store does not hold or reversed bounds.
SharedArray range_materialize(const mirror::DocMirror& mirror, const RangeKey& rect);

}  // namespace zem::core::eval
