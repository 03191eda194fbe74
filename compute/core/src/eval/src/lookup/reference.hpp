#pragma once

// Turning an expression into the rectangle it denotes without reading any
// cell: written references, sheet prefixes, parentheses, and the two
// functions that produce references, OFFSET and INDEX.

#include <cstdint>
#include <expected>
#include <optional>

#include "compute/core/src/eval/src/engine/builtins.hpp"

namespace zem::core::eval {

// A rectangle on one sheet, r1 <= r2 and c1 <= c2.
using ReferenceArea = RangeKey;

// Counts as one node evaluation. Failures are evaluation errors whose text
// begins with "RangeOp:" or the producing function's name.
std::expected<ReferenceArea, ComputeError> resolve_reference(EvalContext& ctx, const ASTNode& node);

// Argument numbers as whole numbers: truncated toward zero, NaN 0, saturating.
std::int64_t whole_i64(double x);
std::uint64_t whole_u64(double x);

// The written reference an OFFSET moves from (one sheet prefix looked
// through): a cell or a range.
struct BaseReference {
  enum class Fault : std::uint8_t { None, NotReference, CrossSheet, CannotResolveBase, CannotResolveStart, CannotResolveEnd };
  Fault fault = Fault::None;
  ReferenceArea area;
};
BaseReference base_reference(const EvalHead& head, const ASTNode& node);

// A range written as such (alone, in one pair of parentheses or behind one
// sheet prefix) whose corners locate on one sheet; none for anything else.
std::optional<ReferenceArea> written_range(const EvalHead& head, const ASTNode& node);

// A single cell as the context reads it, and a rectangle's values (a 1 x 1
// rectangle still an array).
CellValue read_cell(EvalContext& ctx, SheetId sheet, std::uint32_t row, std::uint32_t col);
CellValue read_area(EvalContext& ctx, const ReferenceArea& area);

}  // namespace zem::core::eval
