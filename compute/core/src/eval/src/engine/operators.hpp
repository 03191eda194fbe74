#pragma once

// The formula language's operators over evaluated values: arrays broadcast,
// text, booleans and empty values coerce, and every problem is an error value.

#include <cstdint>
#include <expected>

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

// The same rules over bare numbers, for arithmetic that builds no values on its way.
using NumberOutcome = std::expected<double, value::CellErrorKind>;
NumberOutcome checked_number(double x);
value::CellValue number_value(NumberOutcome x);
inline bool is_arithmetic(parser::BinaryOperator op) { return op <= parser::BinaryOperator::Pow; }
// Add, Sub, Mul, Div or Pow of two numbers.
NumberOutcome arithmetic(parser::BinaryOperator op, double x, double y);
NumberOutcome unary_number(parser::UnaryOperator op, double x);

}  // namespace zem::core::eval
