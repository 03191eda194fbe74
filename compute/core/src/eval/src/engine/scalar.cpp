#include "compute/core/src/eval/src/engine/scalar.hpp"

namespace zem::core::eval {

Scalar apply_binary(parser::BinaryOperator op, Scalar left, Scalar right) {
  if (is_arithmetic(op) && left.number() != nullptr && right.number() != nullptr) {
    return Scalar(arithmetic(op, *left.number(), *right.number()));
  }
  return Scalar(binary_op(op, std::move(left).take(), std::move(right).take()));
}

Scalar apply_unary(parser::UnaryOperator op, Scalar operand) {
  if (const double* x = operand.number()) return Scalar(unary_number(op, *x));
  return Scalar(unary_op(op, std::move(operand).take()));
}

}  // namespace zem::core::eval
