#pragma once

// Keeps the table records, their compact definitions and the pivot
// definitions in step after each table or pivot operation.

#include <string_view>

#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::mirror {

// Replaces the table of the same name (ASCII case folded) in place in both
// lists, or appends it. A rename removes the old name first.
void mirror_upsert_table(DocMirror& mirror, TableRecord record);
void mirror_remove_table(DocMirror& mirror, std::string_view name);
// Replaces the definition with the same name and sheet (exact bytes), or appends.
void mirror_upsert_pivot_def(DocMirror& mirror, domain::PivotTableDef def);

}  // namespace zem::core::mirror
