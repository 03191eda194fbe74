// TEXT through the number formats, and FIXED and DOLLAR, which round and
// group digits themselves.

#include <cmath>
#include <cstdio>

#include "compute/core/crates/compute-formats/src/classify.hpp"
#include "compute/core/crates/compute-formats/src/value_display.hpp"
#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/number_parse.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

// The number a text stands for when it looks like one: a decimal number, a
// date, a date with a time, or a time of day.
std::optional<double> number_in_text(std::string_view text) {
  const std::string_view trimmed = value::trim_unicode_space(text);
  if (trimmed.empty() || std::string_view("0123456789(+-.").find(trimmed.front()) == std::string_view::npos) {
    return std::nullopt;
  }
  if (auto x = num::parse_standard(trimmed)) return x;
  if (auto x = value::parse_date_text(trimmed)) return x;
  if (auto x = value::parse_datetime_text(trimmed)) return *x;
  if (auto x = value::parse_time_text(trimmed)) return *x;
  return std::nullopt;
}

CellValue text_body(Args args) {
  if (const CellValue* e = first_error(args)) return *e;
  auto code = coerce_to_text(args, 1);
  if (!code) return code.error();
  const CellValue& v = args[0];
  if (*code == "@" || v.as_array()) {
    auto shown = value::to_text(v);
    if (!shown) return CellValue::error(shown.error());
    return CellValue::text(*shown);
  }
  double x = 0;
  if (const double* number = v.as_number()) {
    x = *number;
    if (x < 0 && formats::is_date_time_format(*code)) {
      return error_message(CellErrorKind::Value, "TEXT: negative number {} cannot be formatted with date/time format code",
                           message_number(x));
    }
  } else if (const bool* b = v.as_boolean()) {
    x = *b ? 1 : 0;
  } else if (const auto* text = v.as_text()) {
    std::optional<double> read = number_in_text(**text);
    if (!read) return CellValue::text(formats::format_text_value(**text, *code));
    x = *read;
  }
  return CellValue::text(formats::format_number_en_us(*code, x));
}

// Decimal places a text can show.
constexpr std::int32_t kMostDecimals = 65535;

// FIXED and DOLLAR: the number rounded half away from zero to `decimals`
// after the 15-digit snap, kept as it is when the scale leaves the doubles.
double round_for_display(double x, std::int32_t decimals) {
  const double t = std::pow(10.0, double(decimals));
  const double v = value::round_to_15_digits(x * t);
  if (std::isinf(v)) return x;
  const double w = (v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5)) / t;
  return std::isfinite(w) ? w : x;
}

// The exact decimal digits of x, `places` after the point. The C library
// writes any count exactly, where the fmt in use drops one digit from 767 on.
std::string plain_digits(double x, int places) {
  const int size = std::snprintf(nullptr, 0, "%.*f", places, x);
  std::string out(std::size_t(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%.*f", places, x);
  out.pop_back();
  return out;
}

// Plain digits with a "," before each group of three in the whole part.
std::string grouped(double x, std::int32_t decimals, bool commas) {
  std::string plain = plain_digits(x, std::clamp(decimals, 0, kMostDecimals));
  if (!commas) return plain;
  const bool negative = plain.starts_with('-');
  const std::string_view digits = std::string_view(plain).substr(negative ? 1 : 0);
  const std::size_t point = digits.find('.');
  std::string out = negative ? "-" : "";
  out += formats::group_thousands(digits.substr(0, point));
  if (point != std::string_view::npos) out += digits.substr(point);
  return out;
}

// The number and the decimals (absent: 2).
std::expected<std::pair<double, std::int32_t>, CellValue> amount_args(Args args) {
  if (args[0].as_error()) return std::unexpected(args[0]);
  auto x = coerce_number_arg(args, 0);
  if (!x) return std::unexpected(CellValue::error(CellErrorKind::Value));
  if (args.size() < 2) return std::pair{*x, std::int32_t(2)};
  auto d = coerce_number_arg(args, 1);
  if (!d) return std::unexpected(d.error());
  return std::pair{*x, to_int32(*d)};
}

CellValue fixed_body(Args args) {
  auto read = amount_args(args);
  if (!read) return read.error();
  bool commas = true;
  if (args.size() > 2) {
    if (args[2].as_error()) return args[2];
    auto no_commas = value::to_bool(args[2]);
    if (!no_commas) return CellValue::error(no_commas.error());
    commas = !*no_commas;
  }
  const auto [x, decimals] = *read;
  return CellValue::text(grouped(round_for_display(x, decimals), decimals, commas));
}

CellValue dollar_body(Args args) {
  auto read = amount_args(args);
  if (!read) return read.error();
  const auto [x, decimals] = *read;
  const double r = round_for_display(x, decimals);
  const std::string amount = "$" + grouped(std::fabs(r), decimals, true);
  return CellValue::text(r < 0 ? "(" + amount + ")" : amount);
}

constexpr FunctionBody kBodies[] = {
    {"TEXT", text_body},
    {"FIXED", fixed_body},
    {"DOLLAR", dollar_body},
};

}  // namespace

std::span<const FunctionBody> text_formatting_bodies() { return kBodies; }

}  // namespace zem::fn
