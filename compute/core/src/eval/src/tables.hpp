#pragma once

// Tables as evaluation meets them: found by name, structured references
// resolved for the cell under evaluation and read as rows, and cells whose
// formula is a SUBTOTAL or AGGREGATE call.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/core/src/eval/src/context/traits.hpp"
#include "compute/core/src/mirror/src/table_record.hpp"

namespace zem::core::eval {

// Columns of a table (0-based sheet columns, in the reference's order) over
// rows first to last, inclusive.
struct TableArea {
  std::vector<std::uint32_t> cols;
  std::uint32_t first_row = 0;
  std::uint32_t last_row = 0;
};

struct ResolvedTableRef {
  SheetId sheet;
  std::vector<TableArea> areas;
};

// The first table whose name equals the text, ASCII case ignored.
const mirror::TableRecord* find_table_by_name(const mirror::DocMirror& mirror, std::string_view name);

// None when the table is unknown or the specifiers do not resolve.
std::optional<ResolvedTableRef> resolve_structured_ref_in_context(CellId current, const mirror::DocMirror& mirror,
                                                                  const parser::StructuredRef& ref);

// The areas' cells row by row through the context; rows of different areas
// may differ in length.
std::vector<std::vector<CellValue>> structured_ref_rows(EvalDataAccess& data, const std::vector<TableArea>& areas,
                                                        SheetId sheet);
// Rows as one array; rows of unequal length give #VALUE!.
CellValue rows_to_array(std::vector<std::vector<CellValue>> rows);

bool is_subtotal_formula_cell(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col);

}  // namespace zem::core::eval
