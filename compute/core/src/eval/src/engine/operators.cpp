#include "compute/core/src/eval/src/engine/operators.hpp"

#include <cmath>
#include <optional>

#include "compute/core/crates/compute-functions/src/math/basic.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"

namespace zem::core::eval {

using parser::BinaryOperator;
using parser::UnaryOperator;
using value::CellArray;
using value::CellErrorKind;
using value::CellValue;

namespace {

CellValue error(CellErrorKind kind) { return CellValue::error(kind); }

CellValue compare(BinaryOperator op, const CellValue& l, const CellValue& r) {
  if (const value::ErrorValue* e = l.as_error()) return error(e->kind);
  if (const value::ErrorValue* e = r.as_error()) return error(e->kind);
  if (op == BinaryOperator::Intersect) return error(CellErrorKind::Null);
  int c = value::compare_values(l, r);
  switch (op) {
    case BinaryOperator::Eq:
      return CellValue::boolean(c == 0);
    case BinaryOperator::Neq:
      return CellValue::boolean(c != 0);
    case BinaryOperator::Lt:
      return CellValue::boolean(c < 0);
    case BinaryOperator::Gt:
      return CellValue::boolean(c > 0);
    case BinaryOperator::Lte:
      return CellValue::boolean(c <= 0);
    default:
      return CellValue::boolean(c >= 0);
  }
}

CellValue concat(const CellValue& l, const CellValue& r) {
  std::expected<std::string, CellErrorKind> a = value::to_text(l);
  if (!a) return error(a.error());
  std::expected<std::string, CellErrorKind> b = value::to_text(r);
  if (!b) return error(b.error());
  return CellValue::text(*a + *b);
}

CellValue scalar_op(BinaryOperator op, const CellValue& l, const CellValue& r) {
  switch (op) {
    case BinaryOperator::Add:
    case BinaryOperator::Sub:
    case BinaryOperator::Mul:
    case BinaryOperator::Div:
    case BinaryOperator::Pow: {
      // Two numbers, the usual case, skip the coercions.
      if (const double* x = l.as_number()) {
        if (const double* y = r.as_number()) return number_value(arithmetic(op, *x, *y));
      }
      std::expected<double, CellErrorKind> x = value::to_number(l);
      if (!x) return error(x.error());
      std::expected<double, CellErrorKind> y = value::to_number(r);
      if (!y) return error(y.error());
      return number_value(arithmetic(op, *x, *y));
    }
    case BinaryOperator::Concat:
      return concat(l, r);
    default:
      return compare(op, l, r);
  }
}

const CellValue kMissing = CellValue::error(CellErrorKind::Na);

const CellValue& element(const CellArray& a, std::size_t r, std::size_t c) {
  std::size_t row = a.rows() == 1 ? 0 : r;
  std::size_t col = a.cols() == 1 ? 0 : c;
  if (row >= a.rows() || col >= a.cols()) return kMissing;
  return a.data()[row * a.cols() + col];
}

CellValue broadcast(BinaryOperator op, const CellArray& a, const CellArray& b) {
  auto fits = [](std::size_t x, std::size_t y) { return x == 1 || y == 1 || x == y; };
  if (!fits(a.rows(), b.rows()) || !fits(a.cols(), b.cols())) return error(CellErrorKind::Value);
  std::size_t rows = std::max(a.rows(), b.rows()), cols = std::max(a.cols(), b.cols());
  if (std::uint64_t(rows) * cols > max_array_cells) return error(CellErrorKind::Num);
  std::vector<CellValue> out;
  out.reserve(rows * cols);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < cols; ++c) out.push_back(binary_op(op, element(a, r, c), element(b, r, c)));
  }
  return CellValue::array(std::move(out), cols);
}

}  // namespace

CellValue number_value(NumberOutcome x) { return x ? CellValue::number(*x) : error(x.error()); }

NumberOutcome power(double x, double y) {
  if (x == 0.0) {
    if (y == 0.0) return std::unexpected(CellErrorKind::Num);
    if (y > 0.0) return 0.0;
    return std::unexpected(CellErrorKind::Div0);
  }
  if (x < 0.0 && std::isfinite(y) && y != 0.0 && y != std::trunc(y)) {
    std::optional<double> p = fn::odd_root_power(x, y);
    if (!p) return std::unexpected(CellErrorKind::Num);
    return checked_number(*p);
  }
  if (x == 1.0) return 1.0;
  if (!(std::fabs(y) <= 9007199254740992.0)) {
    if (x > 0.0 && y < 0.0) return 0.0;
    return std::unexpected(CellErrorKind::Num);
  }
  if (std::fabs(x) < 2.2250738585072014e-308 && y < 0.0) return std::unexpected(CellErrorKind::Div0);
  if (x == -1.0) return y - 2.0 * std::trunc(y / 2.0) == 0.0 ? 1.0 : -1.0;
  double p = std::pow(x, y);
  if (std::isfinite(p)) return checked_number(p);
  if (y < 0.0 && x > 0.0 && x < 1.0 && std::isinf(p)) return std::unexpected(CellErrorKind::Div0);
  return std::unexpected(CellErrorKind::Num);
}

CellValue number_result(double x) { return number_value(checked_number(x)); }

NumberOutcome unary_number(UnaryOperator op, double x) {
  switch (op) {
    case UnaryOperator::Plus:
      return checked_number(x);
    case UnaryOperator::Minus:
      return checked_number(-x);
    default:
      return checked_number(x / 100.0);
  }
}

CellValue binary_op(BinaryOperator op, const CellValue& left, const CellValue& right) {
  const value::SharedArray* la = left.as_array();
  const value::SharedArray* ra = right.as_array();
  if (la == nullptr && ra == nullptr) return scalar_op(op, left, right);
  if (la != nullptr && ra != nullptr) return broadcast(op, **la, **ra);
  const CellArray& a = la != nullptr ? **la : **ra;
  std::vector<CellValue> out;
  out.reserve(a.data().size());
  for (const CellValue& v : a.data()) out.push_back(la != nullptr ? binary_op(op, v, right) : binary_op(op, left, v));
  return CellValue::array(std::move(out), a.cols());
}

CellValue unary_op(UnaryOperator op, const CellValue& operand) {
  if (const value::ErrorValue* e = operand.as_error()) return error(e->kind);
  if (const value::SharedArray* a = operand.as_array()) {
    std::vector<CellValue> out;
    out.reserve((*a)->data().size());
    for (const CellValue& v : (*a)->data()) out.push_back(unary_op(op, v));
    return CellValue::array(std::move(out), (*a)->cols());
  }
  if (const double* x = operand.as_number()) return number_value(unary_number(op, *x));
  if (op == UnaryOperator::Plus) {
    if (const value::SharedText* t = operand.as_text()) {
      std::optional<double> x = value::number_from_text(**t);
      return x ? number_result(*x) : operand;
    }
    return CellValue::number(*value::to_number(operand));
  }
  std::expected<double, CellErrorKind> x = value::to_number(operand);
  if (!x) return error(x.error());
  return number_value(unary_number(op, *x));
}

}  // namespace zem::core::eval
