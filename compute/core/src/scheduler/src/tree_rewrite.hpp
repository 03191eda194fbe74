#pragma once

// A rule formula parsed once at its anchor, moved to the cell under test:
// relative rows and columns shift by the offset (never below the first row
// or column), references without a sheet take the default sheet, and inside
// a sheet-qualified part the qualifying sheet is the default. The input is
// left as it is. (Binding every reference to one sheet is the evaluator's
// bind_to_sheet.)

#include <cstdint>

#include "compute/core/crates/compute-parser/src/ast.hpp"

namespace zem::core::scheduler {

struct RefOffset {
  cell::SheetId default_sheet;
  std::int64_t rows = 0;
  std::int64_t cols = 0;
};

parser::ASTNode shift_relative_refs(const parser::ASTNode& tree, const RefOffset& offset);

}  // namespace zem::core::scheduler
