#pragma once

// The seven aggregates straight from a column's numeric cache: one float per
// row (NaN where no number), the rows holding errors, and a mask of the rows
// whose number stands for a value the numeric aggregates leave out.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "compute/core/src/eval/src/engine/aggregate.hpp"

namespace zem::core::eval {

using NumericColumn = mirror::ColumnValueCache;
using ColumnFlags = mirror::ColumnMaskCache;
using DenseColumn = std::pair<const NumericColumn*, const ColumnFlags*>;

// None when the call must be computed another way.
std::optional<CellValue> dense_aggregate(AggregateKind kind, const NumericColumn* column, const ColumnFlags* flags,
                                         std::uint32_t first_row, std::uint32_t last_row);
std::optional<CellValue> dense_aggregate_multi(AggregateKind kind, std::span<const DenseColumn> columns,
                                               std::uint32_t first_row, std::uint32_t last_row);
// The cache entries of (sheet, column), either of which may be missing.
DenseColumn dense_column_entry(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col);

// Fills the numeric cache of a column from its stored values, over at least
// the sheet's rows in use, so that the dense answers agree with the values
// read one by one. A column holding an empty text gets none, since COUNTA
// counts that text and COUNTBLANK counts it as blank.
void build_numeric_column(mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col);

}  // namespace zem::core::eval
