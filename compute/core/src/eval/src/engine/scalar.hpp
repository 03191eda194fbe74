#pragma once

// A plain value kept as a bare number while it is one, so that arithmetic
// over numbers builds no values on its way; the operators over such values.

#include <optional>
#include <utility>

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

class Scalar {
 public:
  explicit Scalar(double x) : number_(x) {}
  explicit Scalar(NumberOutcome x) {
    if (x) {
      number_ = *x;
    } else {
      value_.emplace(value::CellValue::error(x.error()));
    }
  }
  explicit Scalar(value::CellValue v) {
    if (const double* x = v.as_number()) {
      number_ = *x;
    } else {
      value_.emplace(std::move(v));
    }
  }
  // A stored value, copied only when it is not a number.
  static Scalar of(const value::CellValue& v) {
    if (const double* x = v.as_number()) return Scalar(*x);
    return Scalar(value::CellValue(v));
  }

  const double* number() const { return value_ ? nullptr : &number_; }
  value::CellValue take() && { return value_ ? std::move(*value_) : value::CellValue::number(number_); }

 private:
  double number_ = 0;
  std::optional<value::CellValue> value_;
};

// The referenced cell's value, read in place where the context allows.
inline Scalar read_cell(EvalDataAccess& data, const RefTarget& target) {
  if (const value::CellValue* v = data.peek_cell_value(target)) return Scalar::of(*v);
  return Scalar(data.get_cell_value(target));
}

// Operators over two numbers at once; the rest through the values.
inline Scalar apply_binary(parser::BinaryOperator op, Scalar&& left, Scalar&& right) {
  if (is_arithmetic(op) && left.number() != nullptr && right.number() != nullptr) {
    return Scalar(arithmetic(op, *left.number(), *right.number()));
  }
  return Scalar(binary_op(op, std::move(left).take(), std::move(right).take()));
}

inline Scalar apply_unary(parser::UnaryOperator op, Scalar&& operand) {
  if (const double* x = operand.number()) return Scalar(unary_number(op, *x));
  return Scalar(unary_op(op, std::move(operand).take()));
}

}  // namespace zem::core::eval
