// INT, EVEN, ODD, the ROUND family, MROUND, CEILING and FLOOR in their forms.

#include <cmath>
#include <cstdint>

#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

std::string n(double x) { return message_number(x); }

// 10^digits by square-and-multiply: infinite from 309 digits up, zero from -309 down.
double scale_of(std::int32_t digits) {
  double result = 1.0;
  double base = 10.0;
  for (std::uint32_t e = digits < 0 ? 0u - std::uint32_t(digits) : std::uint32_t(digits); e != 0; e >>= 1) {
    if (e & 1) result *= base;
    base *= base;
  }
  return digits < 0 ? 1.0 / result : result;
}

enum class Mode : std::uint8_t { Nearest, Up, Down, Truncate };

template <Mode M>
constexpr const char* kDigitsName = M == Mode::Nearest ? "ROUND"
                                    : M == Mode::Up    ? "ROUNDUP"
                                    : M == Mode::Down  ? "ROUNDDOWN"
                                                       : "TRUNC";

template <Mode M>
CellValue digits_body(Args args) {
  if (const CellValue* e = first_error(args)) return *e;
  auto digits_arg = coerce_number_arg(args, 1);
  if (!digits_arg) return digits_arg.error();
  auto number = coerce_number_arg(args, 0);
  if (!number) return number.error();
  const std::int32_t digits = to_int32(*digits_arg);
  const double x = *number;
  const double m = scale_of(digits);
  double o = x * m;
  if constexpr (M == Mode::Nearest) o = value::round_to_15_digits(o);
  if (std::isinf(o)) return std::isfinite(x) ? finish_number(x) : CellValue::error(CellErrorKind::Num);
  double q = 0;
  switch (M) {
    case Mode::Nearest: q = o >= 0 ? std::floor(o + 0.5) : std::ceil(o - 0.5); break;
    case Mode::Up: q = x >= 0 ? std::ceil(o) : std::floor(o); break;
    case Mode::Down: q = x >= 0 ? std::floor(o) : std::ceil(o); break;
    case Mode::Truncate: q = std::trunc(o); break;
  }
  const double r = q / m;
  if (!std::isfinite(r)) {
    return error_message(CellErrorKind::Num, "{}: result overflow for value {} with {} digits", kDigitsName<M>, n(x),
                         digits);
  }
  return finish_number(r);
}

// Two numbers, the errors of both looked at before either is read.
template <class F>
CellValue pair_body(Args args, F body) {
  if (const CellValue* e = first_error(args)) return *e;
  auto a = coerce_number_arg(args, 0);
  auto b = coerce_number_arg(args, 1);
  if (!a || !b) return CellValue::error(CellErrorKind::Value);
  return body(*a, *b);
}

CellValue mround_body(Args args) {
  return pair_body(args, [](double x, double multiple) {
    if (multiple == 0) return CellValue::number(0);
    if ((x > 0 && multiple < 0) || (x < 0 && multiple > 0)) {
      return error_message(CellErrorKind::Num, "MROUND: number ({}) and multiple ({}) must have the same sign", n(x),
                           n(multiple));
    }
    const double q = value::round_to_15_digits(x / multiple);
    const double r = (q >= 0 ? std::floor(q + 0.5) : std::ceil(q - 0.5)) * multiple;
    if (!std::isfinite(r)) {
      return error_message(CellErrorKind::Num, "MROUND: result overflow for value {} with multiple {}", n(x),
                           n(multiple));
    }
    return finish_number(r);
  });
}

template <bool Up>
CellValue significance_body(Args args) {
  constexpr const char* name = Up ? "CEILING" : "FLOOR";
  return pair_body(args, [name](double x, double s) {
    if (s == 0) {
      if (Up) return CellValue::number(0);
      return error_message(CellErrorKind::Div0, "FLOOR: significance cannot be zero");
    }
    if (x > 0 && s < 0) {
      return error_message(CellErrorKind::Num, "{}: positive number ({}) cannot have negative significance ({})",
                           name, n(x), n(s));
    }
    const double r = (Up ? std::ceil(x / s) : std::floor(x / s)) * s;
    if (!std::isfinite(r)) {
      return error_message(CellErrorKind::Num, "{}: result overflow for value {} with significance {}", name, n(x),
                           n(s));
    }
    return finish_number(r);
  });
}

enum class Math : std::uint8_t { Ceiling, Floor, Precise };

template <Math M>
constexpr const char* kMathName = M == Math::Ceiling ? "CEILING.MATH"
                                  : M == Math::Floor ? "FLOOR.MATH"
                                                     : "CEILING.PRECISE";

// CEILING.MATH, FLOOR.MATH and CEILING.PRECISE: arguments read strictly in order,
// a zero number or significance ending the reading at once.
template <Math M>
CellValue math_body(Args args) {
  auto number = coerce_number_arg(args, 0);
  if (!number) return number.error();
  const double x = *number;
  if (x == 0) return CellValue::number(0);
  double significance = 1;
  if (args.size() > 1) {
    auto s = coerce_number_arg(args, 1);
    if (!s) return s.error();
    significance = *s;
  }
  if (significance == 0) return CellValue::number(0);
  bool away = false;
  if (M != Math::Precise && args.size() > 2) {
    auto mode = coerce_number_arg(args, 2);
    if (!mode) return mode.error();
    away = *mode != 0;
  }
  const double u = std::fabs(significance);
  const double q = x / u;
  if (M != Math::Precise && !std::isfinite(q)) {
    return error_message(CellErrorKind::Num, "{}: magnitude mismatch between value {} and significance {}",
                         kMathName<M>, n(x), n(u));
  }
  double g = 0;
  if (M == Math::Precise) {
    g = std::ceil(q);
  } else if (std::fpclassify(q) == FP_ZERO || std::fpclassify(q) == FP_SUBNORMAL) {
    return CellValue::number(0);
  } else if (x >= 0) {
    g = M == Math::Ceiling ? std::ceil(q) : std::floor(q);
  } else {
    const double a = std::fabs(x / significance);
    const bool toward_zero = (M == Math::Ceiling) != away;
    g = toward_zero ? -std::floor(a) : -std::ceil(a);
  }
  const double r = u * g;
  if (!std::isfinite(r)) {
    return error_message(CellErrorKind::Num, "{}: result overflow for value {} with significance {}", kMathName<M>,
                         n(x), n(u));
  }
  return finish_number(r);
}

CellValue int_body(Args args) {
  auto x = coerce_number_arg(args, 0);
  if (!x) return x.error();
  const double r = std::floor(*x);
  if (!std::isfinite(r)) return error_message(CellErrorKind::Num, "INT: result is not a finite number");
  return finish_number(r);
}

// EVEN and ODD: away from zero to the next whole number of the wanted parity.
template <bool Even>
CellValue parity_body(Args args) {
  auto x = coerce_number_arg(args, 0);
  if (!x) return x.error();
  if (*x == 0) return CellValue::number(Even ? 0 : 1);
  double d = std::ceil(std::fabs(*x));
  const std::int64_t whole = std::isnan(d) ? 0 : d >= 9223372036854775807.0 ? INT64_MAX : std::int64_t(d);
  if (((whole & 1) != 0) == Even) d += 1;
  return finish_number(*x > 0 ? d : -d);
}

constexpr FunctionBody kBodies[] = {
    {"INT", int_body},
    {"EVEN", parity_body<true>},
    {"ODD", parity_body<false>},
    {"ROUND", digits_body<Mode::Nearest>},
    {"ROUNDUP", digits_body<Mode::Up>},
    {"ROUNDDOWN", digits_body<Mode::Down>},
    {"TRUNC", digits_body<Mode::Truncate>},
    {"MROUND", mround_body},
    {"CEILING", significance_body<true>},
    {"FLOOR", significance_body<false>},
    {"CEILING.MATH", math_body<Math::Ceiling>},
    {"FLOOR.MATH", math_body<Math::Floor>},
    {"CEILING.PRECISE", math_body<Math::Precise>},
    {"ISO.CEILING", math_body<Math::Precise>},
};

}  // namespace

std::span<const FunctionBody> rounding_bodies() { return kBodies; }

}  // namespace zem::fn
