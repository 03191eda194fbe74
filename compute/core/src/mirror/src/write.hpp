#pragma once

// Cell-level writes and reads that keep records, position indexes, dense
// columns, extents, change counters and caches in step. None reports an
// error: a missing sheet or cell makes an operation do less.

#include <cstdint>

#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::mirror {

void mirror_write_cell(DocMirror& mirror, SheetId sheet, CellId cell, std::uint32_t row, std::uint32_t col,
                       CellValue value, std::optional<IdentityFormula> formula);
void mirror_insert_cell(DocMirror& mirror, SheetId sheet, CellId cell, std::uint32_t row, std::uint32_t col,
                        MirrorCell record);
void mirror_remove_cell(DocMirror& mirror, CellId cell);
void mirror_set_cell_formula(DocMirror& mirror, CellId cell, std::optional<IdentityFormula> formula);
const CellValue* mirror_value_by_cell_id(const DocMirror& mirror, CellId cell);
// The stored value of a single cell: an array's top-left element, none for an
// array without a full first row.
const CellValue* mirror_find_cell(const DocMirror& mirror, SheetId sheet, CellId cell);
void mirror_bump_column_version(DocMirror& mirror, SheetId sheet, std::uint32_t col);
// The identity formula of a cell, null when it has none or is unknown.
const IdentityFormula* mirror_cell_formula(const DocMirror& mirror, CellId cell);

// Drops the column's cache entries, then raises its change counter.
void mirror_column_changed(DocMirror& mirror, SheetId sheet, std::uint32_t col);

}  // namespace zem::core::mirror
