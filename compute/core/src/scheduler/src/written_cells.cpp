#include "compute/core/src/scheduler/src/written_cells.hpp"

#include <algorithm>

namespace zem::core::scheduler {

bool WrittenCells::add(cell::SheetId sheet, std::uint32_t row, std::uint32_t col) {
  if (!cells_.insert(graph::RangeKey{sheet, row, col, row, col})) return false;
  auto [entry, created] = columns_.try_emplace(mirror::ColumnKey{sheet, col});
  if (created) columns_of_sheet_.try_emplace(sheet).first->value.push_back(col);
  Column& column = entry->value;
  if (!column.rows.empty() && column.rows.back() > row) column.sorted = false;
  column.rows.push_back(row);
  return true;
}

bool WrittenCells::column_has(const Column& column, std::uint32_t r1, std::uint32_t r2) const {
  if (!column.sorted) {
    auto& rows = const_cast<Column&>(column).rows;
    std::ranges::sort(rows);
    const_cast<Column&>(column).sorted = true;
  }
  auto it = std::ranges::lower_bound(column.rows, r1);
  return it != column.rows.end() && *it <= r2;
}

bool WrittenCells::any_in(const graph::RangeKey& rect) const {
  const auto* sheet_columns = columns_of_sheet_.find(rect.sheet);
  if (sheet_columns == nullptr) return false;
  const std::vector<std::uint32_t>& cols = sheet_columns->value;
  if (std::uint64_t(rect.c2) - rect.c1 + 1 <= cols.size()) {
    for (std::uint64_t c = rect.c1; c <= rect.c2; ++c) {
      const auto* column = columns_.find(mirror::ColumnKey{rect.sheet, std::uint32_t(c)});
      if (column != nullptr && column_has(column->value, rect.r1, rect.r2)) return true;
    }
    return false;
  }
  for (std::uint32_t c : cols) {
    if (c < rect.c1 || c > rect.c2) continue;
    if (column_has(columns_.find(mirror::ColumnKey{rect.sheet, c})->value, rect.r1, rect.r2)) return true;
  }
  return false;
}

}  // namespace zem::core::scheduler
