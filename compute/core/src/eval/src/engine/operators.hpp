#pragma once

// The formula language's operators over evaluated values: arrays broadcast,
// text, booleans and empty values coerce, and every problem is an error value.

#include <cstdint>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::core::eval {

// An array value of more elements than this is #NUM! rather than memory
// taken without bound (two long lines broadcast to their product).
inline constexpr std::uint64_t max_array_cells = std::uint64_t(1) << 24;

value::CellValue binary_op(parser::BinaryOperator op, const value::CellValue& left, const value::CellValue& right);
value::CellValue unary_op(parser::UnaryOperator op, const value::CellValue& operand);

// A computed number as a value: not finite gives #NUM!, negative zero 0.
value::CellValue number_result(double x);

}  // namespace zem::core::eval
