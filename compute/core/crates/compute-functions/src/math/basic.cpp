#include "compute/core/crates/compute-functions/src/math/basic.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

constexpr double kEps = DBL_EPSILON;
constexpr double kTwo53 = 9007199254740992.0;
constexpr double kPi = 3.141592653589793;

bool near_integer(double q) { return std::fabs(q - std::round(q)) <= 4 * kEps * std::fmax(std::fabs(q), 1.0); }

std::string n(double x) { return message_number(x); }

// One numeric argument: an error passes with its message, unreadable input is #VALUE!.
template <class F>
CellValue unary(Args args, F body) {
  auto x = coerce_number_arg(args, 0);
  if (!x) return x.error();
  return body(*x);
}

// Two numeric arguments: errors first in argument order, then coercion.
template <class F>
CellValue binary(Args args, F body) {
  for (std::size_t i = 0; i < 2 && i < args.size(); ++i) {
    if (args[i].as_error()) return args[i];
  }
  auto a = coerce_number_arg(args, 0);
  auto b = coerce_number_arg(args, 1);
  if (!a || !b) return CellValue::error(CellErrorKind::Value);
  return body(*a, *b);
}

CellValue mod(double x, double d) {
  if (d == 0) return error_message(CellErrorKind::Div0, "MOD: divisor must not be 0");
  if (std::fabs(x) >= 1e300 && std::fabs(d) >= 1e300) {
    const double q = x / d;
    if (std::isfinite(q) && near_integer(q)) return CellValue::number(0);
    return error_message(CellErrorKind::Num, "MOD: operands too large ({}, {}), result loses precision", n(x), n(d));
  }
  if (x != 0 && std::fabs(x) < 1e-300 && std::fabs(d) < 1e-300) {
    if (x == d) return CellValue::number(0);
    return error_message(CellErrorKind::Num, "MOD: operands too small ({}, {}), result loses precision", n(x), n(d));
  }
  if (x * d < 0 && std::fabs(x / d) < kEps) return CellValue::number(0);
  const double q = x / d;
  if (!std::isfinite(q)) return error_message(CellErrorKind::Num, "MOD: {}/{} is not finite", n(x), n(d));
  if (std::fabs(q) > kTwo53) {
    return error_message(CellErrorKind::Num, "MOD: quotient {}/{} exceeds safe integer precision", n(x), n(d));
  }
  const double k = near_integer(q) ? std::round(q) : std::floor(q);
  const double p = d * k;
  if (!std::isfinite(p)) {
    return error_message(CellErrorKind::Num, "MOD: intermediate product overflow for {} mod {}", n(x), n(d));
  }
  const double r = x - p;
  if (!std::isfinite(r) || std::fabs(r) > std::fabs(d) * 1.0000000001) {
    return error_message(CellErrorKind::Num, "MOD: result not finite for {} mod {}", n(x), n(d));
  }
  if (x != 0 && std::fabs(r) < 8 * kEps * std::fabs(x)) return CellValue::number(0);
  return finish_number(r);
}

CellValue quotient(double x, double d) {
  if (d == 0) return error_message(CellErrorKind::Div0, "QUOTIENT: divisor must not be 0");
  if (x != 0 && std::fabs(x) < 1e-300 && std::fabs(d) < 1e-300) {
    return CellValue::number(x == d ? 1 : x == -d ? -1 : 0);
  }
  const double q = x / d;
  if (!std::isfinite(q)) return error_message(CellErrorKind::Num, "QUOTIENT: {}/{} is not finite", n(x), n(d));
  if (std::fabs(q) < kEps) return CellValue::number(0);
  return finish_number(std::trunc(q));
}

CellValue power(double b, double e) {
  if (b == 0) {
    if (e == 0) return error_message(CellErrorKind::Num, "POWER: 0 raised to power 0 is undefined");
    if (e > 0) return CellValue::number(0);
    return error_message(CellErrorKind::Div0, "POWER: 0 raised to negative power {} (division by zero)", n(e));
  }
  if (b < 0 && std::isfinite(e) && std::floor(e) != e) {
    if (auto r = odd_root_power(b, e)) return CellValue::number(*r);
    return error_message(CellErrorKind::Num, "POWER: negative base {} with non-integer exponent {}", n(b), n(e));
  }
  if (b == 1) return CellValue::number(1);
  if (std::fabs(e) >= 1e308) {
    if (b > 0 && e < 0) return CellValue::number(0);
    return error_message(CellErrorKind::Num, "POWER: exponent {} too large for base {}", n(e), n(b));
  }
  if (std::fabs(e) > kTwo53) {
    if (b > 0 && e < 0) return CellValue::number(0);
    return error_message(CellErrorKind::Num, "POWER: exponent {} exceeds precision for base {}", n(e), n(b));
  }
  if (std::fabs(b) < DBL_MIN && e < 0) {
    return error_message(CellErrorKind::Div0, "POWER: subnormal base {} with negative exponent {} (division by zero)",
                         n(b), n(e));
  }
  if (b == -1) return CellValue::number(e - 2 * std::trunc(e / 2) == 0 ? 1 : -1);
  const double r = std::pow(b, e);
  if (std::isfinite(r)) return finish_number(r);
  if (std::isinf(r) && e < 0 && b > 0 && b < 1) {
    return error_message(CellErrorKind::Div0, "POWER: {}^{} overflows (division by zero)", n(b), n(e));
  }
  return error_message(CellErrorKind::Num, "POWER: {}^{} is not a finite number", n(b), n(e));
}

CellValue abs_body(Args args) {
  return unary(args, [](double x) {
    const double r = std::fabs(x);
    if (!std::isfinite(r)) return error_message(CellErrorKind::Num, "ABS: result is not a finite number");
    return CellValue::number(r);
  });
}

CellValue sign_body(Args args) {
  return unary(args, [](double x) { return CellValue::number(x > 0 ? 1 : x < 0 ? -1 : 0); });
}

CellValue mod_body(Args args) { return binary(args, mod); }
CellValue quotient_body(Args args) { return binary(args, quotient); }
CellValue power_body(Args args) { return binary(args, power); }

CellValue exp_body(Args args) {
  return unary(args, [](double x) {
    const double r = std::exp(x);
    if (r == HUGE_VAL) return error_message(CellErrorKind::Num, "EXP: result overflow for exponent {}", n(x));
    return finish_number(r);
  });
}

CellValue ln_body(Args args) {
  return unary(args, [](double x) {
    if (x <= 0) return error_message(CellErrorKind::Num, "LN: number must be > 0, got {}", n(x));
    return finish_number(std::log(x));
  });
}

CellValue log_body(Args args) {
  if (args[0].as_error()) return args[0];
  if (args.size() > 1 && args[1].as_error()) return args[1];
  double base = 10;
  if (args.size() > 1) {
    auto b = coerce_number_arg(args, 1);
    if (!b) return b.error();
    base = *b;
  }
  if (base <= 0) return error_message(CellErrorKind::Num, "LOG: base must be > 0, got {}", n(base));
  if (base == 1) return error_message(CellErrorKind::Div0, "LOG: base must not be 1 (division by ln(1)=0)");
  auto x = coerce_number_arg(args, 0);
  if (!x) return x.error();
  if (*x <= 0) return error_message(CellErrorKind::Num, "LOG: number must be > 0, got {}", n(*x));
  return finish_number(std::log(*x) / std::log(base));
}

CellValue sqrt_body(Args args) {
  return unary(args, [](double x) {
    if (x < 0) return error_message(CellErrorKind::Num, "SQRT: number must be >= 0, got {}", n(x));
    return finish_number(std::sqrt(x));
  });
}

CellValue sqrtpi_body(Args args) {
  return unary(args, [](double x) {
    if (x < 0) return error_message(CellErrorKind::Num, "SQRTPI: number must be >= 0, got {}", n(x));
    return finish_number(std::sqrt(x * kPi));
  });
}

constexpr FunctionBody kBodies[] = {
    {"ABS", abs_body},   {"SIGN", sign_body}, {"MOD", mod_body},   {"QUOTIENT", quotient_body},
    {"POWER", power_body}, {"EXP", exp_body},   {"LN", ln_body},     {"LOG", log_body},
    {"SQRT", sqrt_body}, {"SQRTPI", sqrtpi_body},
};

}  // namespace

std::optional<double> odd_root_power(double base, double exponent) {
  for (int q = 3; q <= 99; q += 2) {
    const double p = std::round(q * exponent);
    if (p == 0 || std::fabs(q * exponent - p) >= 1e-9) continue;
    const double r = std::pow(std::fabs(base), exponent);
    if (!std::isfinite(r)) return std::nullopt;
    // Saturating conversion: beyond 2^63 every double is even.
    const bool odd = std::fabs(p) < 9.2e18 && (std::int64_t(p) & 1) != 0;
    const double result = odd ? -r : r;
    return result == 0 ? 0.0 : result;
  }
  return std::nullopt;
}

std::expected<std::vector<double>, CellErrorKind> collect_product_numbers(Args values) {
  std::vector<double> numbers;
  for (const CellValue& v : values) {
    if (const double* x = v.as_number()) numbers.push_back(*x);
    if (const bool* b = v.as_boolean()) numbers.push_back(*b ? 1 : 0);
    if (const auto* e = v.as_error()) return std::unexpected(e->kind);
  }
  return numbers;
}

std::span<const FunctionBody> arithmetic_bodies() { return kBodies; }

}  // namespace zem::fn
