#pragma once

// The formula language's operators over evaluated values: arrays broadcast,
// text, booleans and empty values coerce, and every problem is an error value.

#include <cmath>
#include <cstdint>
#include <expected>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"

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
inline NumberOutcome checked_number(double x) {
  if (!std::isfinite(x)) return std::unexpected(value::CellErrorKind::Num);
  return x == 0.0 ? 0.0 : x;
}
value::CellValue number_value(NumberOutcome x);
NumberOutcome power(double x, double y);

inline bool is_arithmetic(parser::BinaryOperator op) { return op <= parser::BinaryOperator::Pow; }
// Add, Sub, Mul, Div or Pow of two numbers; a difference that the displayed
// digits cannot tell from zero is zero.
inline NumberOutcome arithmetic(parser::BinaryOperator op, double x, double y) {
  switch (op) {
    case parser::BinaryOperator::Add:
      return checked_number(x + y);
    case parser::BinaryOperator::Sub: {
      double d = x - y;
      if (d != 0.0 && value::approx_equal(x, y)) return 0.0;
      return checked_number(d);
    }
    case parser::BinaryOperator::Mul:
      return checked_number(x * y);
    case parser::BinaryOperator::Div:
      if (y == 0.0) return std::unexpected(value::CellErrorKind::Div0);
      return checked_number(x / y);
    default:
      return power(x, y);
  }
}
NumberOutcome unary_number(parser::UnaryOperator op, double x);

}  // namespace zem::core::eval
