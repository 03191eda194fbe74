#include "compute/core/src/mirror/src/results.hpp"

#include "compute/core/crates/types/value-types/src/cell_array.hpp"

namespace zem::core::mirror {

namespace {

std::uint32_t saturated_end(std::uint32_t start, std::uint64_t length) {
  return std::uint32_t(std::min<std::uint64_t>(start + length, UINT32_MAX));
}

}  // namespace

void mirror_put_slot(SheetMirror& sheet, std::uint32_t col, std::uint64_t row, const CellValue& value) {
  const PagedColumn* column = sheet.column(col);
  if (column == nullptr || row >= column->size()) return;
  sheet.store_slot(sheet.column_for_row(col, std::uint32_t(row)), col, std::uint32_t(row), value);
}

void mirror_store_result(DocMirror& mirror, CellId cell, CellValue value) {
  std::optional<CellRef> ref = mirror.find_cell(cell);
  if (!ref) return;
  SheetMirror& sheet = *ref->sheet;
  std::optional<CellPosition> at = sheet.position_of(ref->slot);
  if (!at) {
    sheet.set_record_value(ref->slot, std::move(value));
    return;
  }
  sheet.write_own_value(ref->slot, std::move(value));
  sheet.used_rows = std::max(sheet.used_rows, saturated_end(at->row, 1));
  sheet.used_cols = std::max(sheet.used_cols, saturated_end(at->col, 1));
  mirror_column_changed(mirror, sheet.id, at->col);
}

void mirror_set_cell_value(DocMirror& mirror, CellId cell, CellValue value) {
  if (std::optional<CellRef> ref = mirror.find_cell(cell)) ref->sheet->set_record_value(ref->slot, std::move(value));
}

void mirror_clear_spill_area(DocMirror& mirror, SheetId sheet_id, std::uint32_t r0, std::uint32_t c0,
                             std::uint32_t rows, std::uint32_t cols) {
  SheetMirror* sheet = mirror.sheet(sheet_id);
  if (sheet == nullptr || cols == 0) return;
  for (std::uint64_t j = 0; j < cols && c0 + j <= UINT32_MAX; ++j) {
    std::uint32_t col = std::uint32_t(c0 + j);
    sheet->clear_slots(col, j == 0 ? r0 + std::uint64_t(1) : r0, std::uint64_t(r0) + rows);
    mirror_column_changed(mirror, sheet_id, col);
  }
}

void mirror_write_spill(DocMirror& mirror, SheetId sheet_id, std::uint32_t r0, std::uint32_t c0,
                        const CellValue& value) {
  const value::SharedArray* shared = value.as_array();
  if (shared == nullptr) return;
  const value::CellArray& array = **shared;
  SheetMirror* sheet = mirror.sheet(sheet_id);
  if (sheet == nullptr) return;
  const std::uint64_t cols = array.cols();
  const std::uint64_t rows = array.rows();
  const std::size_t need = std::max<std::uint64_t>(sheet->used_rows, r0 + rows);
  for (std::uint64_t j = 0; j < cols && c0 + j <= UINT32_MAX; ++j) {
    std::uint32_t col = std::uint32_t(c0 + j);
    PagedColumn& column = sheet->column_of_length(col, need);
    for (std::uint64_t i = 0; i < rows; ++i) {
      if (i == 0 && j == 0) continue;
      sheet->store_slot(column, col, std::uint32_t(r0 + i), array.data()[i * cols + j]);
    }
    mirror_column_changed(mirror, sheet_id, col);
  }
  if (c0 + cols != 0 && r0 + rows != 0) {
    sheet->raise_extents(saturated_end(r0, rows) - 1, saturated_end(c0, cols) - 1);
  }
}

void mirror_clear_rect(DocMirror& mirror, SheetId sheet_id, std::uint32_t r0, std::uint32_t c0, std::uint32_t rows,
                       std::uint32_t cols) {
  SheetMirror* sheet = mirror.sheet(sheet_id);
  if (sheet == nullptr || cols == 0 || !sheet->has_dense_columns()) return;
  for (std::uint64_t j = 0; j < cols && c0 + j <= UINT32_MAX; ++j) {
    std::uint32_t col = std::uint32_t(c0 + j);
    if (sheet->column(col) == nullptr) continue;
    sheet->clear_slots(col, r0, std::uint64_t(r0) + rows);
    mirror_column_changed(mirror, sheet_id, col);
  }
}

}  // namespace zem::core::mirror
