#include "compute/core/src/mirror/src/grid_lookup.hpp"

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::mirror {

namespace {

// Null for an array without a full first row.
const CellValue* single_value(const CellValue& value) {
  const value::SharedArray* array = value.as_array();
  if (array == nullptr) return &value;
  const value::CellArray& a = **array;
  if (a.cols() == 0 || a.data().size() < a.cols()) return nullptr;
  return &a.data().front();
}

const CellValue* dense_slot(const SheetMirror& sheet, std::uint32_t row, std::uint32_t col) {
  const PagedColumn* column = sheet.column(col);
  if (column == nullptr) return nullptr;
  const CellValue& v = column->at(row);
  return v.is_null() ? nullptr : &v;
}

// The record's value, or the dense slot when the record holds nothing of its
// own; `at` is the record's position when known.
const CellValue* record_value(const SheetMirror& sheet, SheetMirror::Slot slot, std::optional<CellPosition> at) {
  const CellValue& value = sheet.value_of(slot);
  if (!value.is_null() || sheet.formula_of(slot) != nullptr) return single_value(value);
  if (at) {
    if (const CellValue* slot_value = dense_slot(sheet, at->row, at->col)) return slot_value;
  }
  return &value;
}

}  // namespace

const CellValue* cell_value_at(const DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const SheetMirror* s = mirror.sheet(sheet);
  if (s == nullptr) return nullptr;
  if (std::optional<SheetMirror::Slot> slot = s->slot_at(row, col)) {
    return record_value(*s, *slot, CellPosition{row, col});
  }
  return dense_slot(*s, row, col);
}

const CellValue* cell_value_by_id(const DocMirror& mirror, CellId cell) {
  std::optional<CellRef> ref = mirror.find_cell(cell);
  if (!ref) return nullptr;
  return record_value(*ref->sheet, ref->slot, ref->sheet->position_of(ref->slot));
}

std::optional<CellPosition> cell_position(const DocMirror& mirror, CellId cell) {
  std::optional<CellRef> ref = mirror.find_cell(cell);
  if (!ref) return std::nullopt;
  return ref->sheet->position_of(ref->slot);
}

bool is_formula_cell(const DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col) {
  const SheetMirror* s = mirror.sheet(sheet);
  if (s == nullptr) return false;
  std::optional<SheetMirror::Slot> slot = s->slot_at(row, col);
  return slot && s->formula_of(*slot) != nullptr;
}

bool row_is_hidden(const DocMirror& mirror, SheetId sheet, std::uint32_t row) {
  const SheetMirror* s = mirror.sheet(sheet);
  return s != nullptr && s->hidden_rows.contains(row);
}

std::optional<std::string_view> sheet_name(const DocMirror& mirror, SheetId sheet) {
  const SheetMirror* s = mirror.sheet(sheet);
  if (s == nullptr) return std::nullopt;
  return std::string_view(s->name);
}

const domain::PivotTableDef* pivot_area_at(const DocMirror& mirror, SheetId sheet, std::uint32_t row,
                                           std::uint32_t col) {
  for (const domain::PivotTableDef& pivot : mirror.pivot_defs) {
    // Stored sheet texts are plain hexadecimal while identities print
    // hyphenated; both name the same sheet, so they are compared as identities.
    std::expected<uuid::Bytes, std::string> bytes = uuid::parse(pivot.sheet);
    if (!bytes || uuid::to_u128(*bytes) != sheet.value) continue;
    if (row >= pivot.startRow && row <= pivot.endRow && col >= pivot.startCol && col <= pivot.endCol) return &pivot;
  }
  return nullptr;
}

std::uint64_t MirrorGridLookup::column_version(SheetId sheet, std::uint32_t col) const {
  return mirror_.column_version(sheet, col);
}
std::optional<std::uint32_t> MirrorGridLookup::row_count(SheetId sheet) const { return mirror_.used_rows(sheet); }
std::optional<std::uint32_t> MirrorGridLookup::column_count(SheetId sheet) const { return mirror_.used_cols(sheet); }
bool MirrorGridLookup::has_no_dense_columns(SheetId sheet) const { return mirror_.lacks_dense_columns(sheet); }
const PagedColumn* MirrorGridLookup::column_values(SheetId sheet, std::uint32_t col) const {
  return mirror_.dense_column(sheet, col);
}
std::optional<CellId> MirrorGridLookup::cell_id_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const {
  return mirror_.cell_id_at(sheet, row, col);
}
std::optional<SheetId> MirrorGridLookup::sheet_of_cell(CellId cell) const { return mirror_.sheet_of_cell(cell); }
std::optional<SheetId> MirrorGridLookup::sheet_id_by_name(std::string_view name) const {
  return mirror_.sheet_id_by_name(name);
}
const CellValue* MirrorGridLookup::cell_value_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const {
  return mirror::cell_value_at(mirror_, sheet, row, col);
}
std::optional<CellPosition> MirrorGridLookup::cell_position_in_sheet(SheetId sheet, CellId cell) const {
  return mirror_.position_of(sheet, cell);
}

std::optional<parser::CellAddress> MirrorPositionLookup::cell_address(CellId cell) const {
  std::optional<SheetId> sheet = mirror_.sheet_of_cell(cell);
  std::optional<CellPosition> at = cell_position(mirror_, cell);
  if (!sheet || !at) return std::nullopt;
  return parser::CellAddress{*sheet, at->row, at->col};
}

std::optional<std::string> MirrorPositionLookup::sheet_name(SheetId sheet) const {
  std::optional<std::string_view> name = mirror::sheet_name(mirror_, sheet);
  if (!name) return std::nullopt;
  return std::string(*name);
}

parser::RefTarget MirrorSheetResolver::resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const {
  if (std::optional<CellId> cell = mirror_.cell_id_at(sheet, row, col)) return parser::Resolved{*cell};
  return parser::Positional{sheet, row, col};
}

}  // namespace zem::core::mirror
