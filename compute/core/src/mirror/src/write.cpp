#include "compute/core/src/mirror/src/write.hpp"

#include "compute/core/crates/types/value-types/src/cell_array.hpp"

namespace zem::core::mirror {

namespace {

// Puts the cell at the position in the sheet, with the value and formula.
void store_cell(DocMirror& mirror, SheetMirror& sheet, CellId cell, std::uint32_t row, std::uint32_t col,
                CellValue value, std::optional<IdentityFormula> formula) {
  CellRef ref = mirror.record_for_write(sheet, cell);
  sheet.set_formula(ref.slot, std::move(formula));
  sheet.place(ref.slot, row, col);
  sheet.write_own_value(ref.slot, std::move(value));
  sheet.raise_extents(row, col);
}

}  // namespace

void mirror_bump_column_version(DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  ++mirror.column_versions[ColumnKey{sheet, col}];
}

void mirror_column_changed(DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  mirror.forget_column_caches(sheet, col);
  mirror_bump_column_version(mirror, sheet, col);
}

void mirror_write_cell(DocMirror& mirror, SheetId sheet, CellId cell, std::uint32_t row, std::uint32_t col,
                       CellValue value, std::optional<IdentityFormula> formula) {
  if (SheetMirror* s = mirror.sheet(sheet)) store_cell(mirror, *s, cell, row, col, std::move(value), std::move(formula));
  mirror_column_changed(mirror, sheet, col);
}

void mirror_insert_cell(DocMirror& mirror, SheetId sheet, CellId cell, std::uint32_t row, std::uint32_t col,
                        MirrorCell record) {
  if (SheetMirror* s = mirror.sheet(sheet)) {
    store_cell(mirror, *s, cell, row, col, std::move(record.value), std::move(record.identity_formula));
  }
  mirror_column_changed(mirror, sheet, col);
}

void mirror_remove_cell(DocMirror& mirror, CellId cell) {
  std::optional<CellRef> ref = mirror.find_cell(cell);
  if (!ref) return;
  SheetMirror& sheet = *ref->sheet;
  std::optional<CellPosition> at = sheet.position_of(ref->slot);
  mirror.drop_cell(*ref);
  if (!at) return;
  sheet.unindex_position(at->row, at->col);
  if (const PagedColumn* column = sheet.column(at->col); column != nullptr && at->row < column->size()) {
    sheet.store_slot(sheet.column_for_row(at->col, at->row), at->col, at->row, CellValue::null());
  }
  mirror_column_changed(mirror, sheet.id, at->col);
}

void mirror_set_cell_formula(DocMirror& mirror, CellId cell, std::optional<IdentityFormula> formula) {
  if (std::optional<CellRef> ref = mirror.find_cell(cell)) ref->sheet->set_formula(ref->slot, std::move(formula));
}

const CellValue* mirror_value_by_cell_id(const DocMirror& mirror, CellId cell) {
  std::optional<CellRef> ref = mirror.find_cell(cell);
  if (!ref) return nullptr;
  return &ref->sheet->value_of(ref->slot);
}

const CellValue* mirror_find_cell(const DocMirror& mirror, SheetId sheet, CellId cell) {
  std::optional<CellRef> ref = mirror.find_cell(cell);
  if (!ref || ref->sheet->id != sheet) return nullptr;
  const CellValue& value = ref->sheet->value_of(ref->slot);
  const value::SharedArray* array = value.as_array();
  if (array == nullptr) return &value;
  const value::CellArray& a = **array;
  if (a.cols() == 0 || a.data().size() < a.cols()) return nullptr;
  return &a.data().front();
}

const IdentityFormula* mirror_cell_formula(const DocMirror& mirror, CellId cell) {
  std::optional<CellRef> ref = mirror.find_cell(cell);
  if (!ref) return nullptr;
  return ref->sheet->formula_of(ref->slot);
}

}  // namespace zem::core::mirror
