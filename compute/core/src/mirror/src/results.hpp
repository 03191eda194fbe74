#pragma once

// Computed values: formula results, spilled array elements and rendered pivot
// tables, stored into and cleared from the dense columns.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/mirror/src/write.hpp"

namespace zem::core::mirror {

void mirror_store_result(DocMirror& mirror, CellId cell, CellValue value);
void mirror_set_cell_value(DocMirror& mirror, CellId cell, CellValue value);
void mirror_clear_spill_area(DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col,
                             std::uint32_t rows, std::uint32_t cols);
void mirror_write_spill(DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col, const CellValue& value);
void mirror_clear_rect(DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col, std::uint32_t rows,
                       std::uint32_t cols);

// Stores a value into one slot of an existing column, when the row lies
// within it; used by the pivot writer.
void mirror_put_slot(SheetMirror& sheet, std::uint32_t col, std::uint64_t row, const CellValue& value);

// Writes a computed pivot table at its anchor. Reads of the result:
// `renderedBounds` {`totalRows`, `totalCols`, `firstDataRow`, `firstDataCol`};
// `columnHeaders[k].headers[n]` {`value`, `span`}; `rows[k]` {`headers[n].value`,
// `values`}; `grandTotals` {`row`, `column`, `grand`, `rowLabel`} (optionals).
template <class PivotResult>
void mirror_write_pivot_output(DocMirror& mirror, SheetId sheet_id, std::uint32_t r0, std::uint32_t c0,
                               const PivotResult& result, const std::vector<std::string>& captions) {
  const auto& bounds = result.renderedBounds;
  const std::uint64_t R = bounds.totalRows, K = bounds.totalCols, FR = bounds.firstDataRow, FC = bounds.firstDataCol;
  SheetMirror* sheet = mirror.sheet(sheet_id);
  if (R == 0 || K == 0 || sheet == nullptr) return;
  const auto& totals = result.grandTotals;
  std::uint64_t G = 1;
  if (totals.grand) {
    G = totals.grand->size();
  } else if (totals.column && !totals.column->empty()) {
    G = totals.column->front().size();
  }
  std::size_t need = std::max<std::uint64_t>(sheet->used_rows, r0 + R);
  std::vector<std::uint32_t> noted;
  for (std::uint64_t j = 0; j < K && c0 + j <= UINT32_MAX; ++j) {
    sheet->column_of_length(std::uint32_t(c0 + j), need);
    noted.push_back(std::uint32_t(c0 + j));
  }
  auto put = [&](std::uint64_t row, std::uint64_t col, const CellValue& value) {
    if (col <= UINT32_MAX) mirror_put_slot(*sheet, std::uint32_t(col), row, value);
  };
  for (std::size_t n = 0; n < captions.size(); ++n) {
    if (!captions[n].empty()) put(r0, c0 + n, CellValue::text(captions[n]));
  }
  for (std::size_t k = 0; k < result.columnHeaders.size(); ++k) {
    std::uint64_t col = c0 + FC;
    for (const auto& header : result.columnHeaders[k].headers) {
      put(r0 + k, col, header.value);
      col += header.span;
    }
  }
  for (std::size_t k = 0; k < result.rows.size(); ++k) {
    const auto& row = result.rows[k];
    for (std::size_t n = 0; n < row.headers.size(); ++n) put(r0 + FR + k, c0 + n, row.headers[n].value);
    for (std::size_t m = 0; m < row.values.size(); ++m) put(r0 + FR + k, c0 + FC + m, row.values[m]);
  }
  // Grand-total columns sit at the right edge; K - G is taken in 64 bits
  // so that more totals than columns write nothing rather than wrap.
  auto total_col = [&](std::size_t n) { return c0 + K - G + n; };
  bool totals_fit = K >= G;
  if (totals.column && totals_fit) {
    for (std::size_t k = 0; k < totals.column->size(); ++k) {
      const auto& list = (*totals.column)[k];
      for (std::size_t n = 0; n < list.size(); ++n) put(r0 + FR + k, total_col(n), list[n]);
    }
  }
  if (totals.row) {
    put(r0 + R - 1, c0, CellValue::text(totals.rowLabel ? std::string_view(*totals.rowLabel) : "Grand Total"));
    for (std::size_t n = 0; n < totals.row->size(); ++n) put(r0 + R - 1, c0 + FC + n, (*totals.row)[n]);
  }
  if (totals.grand && totals_fit) {
    for (std::size_t n = 0; n < totals.grand->size(); ++n) put(r0 + R - 1, total_col(n), (*totals.grand)[n]);
  }
  sheet->raise_extents(std::uint32_t(std::min<std::uint64_t>(r0 + R - 1, UINT32_MAX)),
                       std::uint32_t(std::min<std::uint64_t>(c0 + K - 1, UINT32_MAX)));
  for (std::uint32_t col : noted) mirror_column_changed(mirror, sheet_id, col);
}

}  // namespace zem::core::mirror
