#pragma once

// What a structured reference (Table1[[#Headers],[Price]:[Tax]]) means on the
// sheet: for one table and one formula row, the columns and the row spans it
// covers.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "domain-types/src/table_def.hpp"

namespace zem::table {

struct RowSpan {
  std::uint32_t first_row = 0;
  std::uint32_t last_row = 0;  // inclusive
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// One rectangle per row span, all over the same columns (absolute sheet
// columns, in the order the reference names them). Spans are sorted and do
// not touch; an empty list means the reference covers nothing.
struct StructuredAreas {
  std::vector<std::uint32_t> columns;
  std::vector<RowSpan> rows;
  friend bool operator==(const StructuredAreas&, const StructuredAreas&) = default;
};

// None when a column name matches no column of the table (names compare with
// ASCII letters folded), when a column is named on a table without columns,
// or when a this-row form has no current row.
std::optional<StructuredAreas> resolve_structured_ref(std::span<const parser::StructuredSpecifier> specifiers,
                                                      const domain::TableDef& table,
                                                      std::optional<std::uint32_t> current_row);

}  // namespace zem::table
