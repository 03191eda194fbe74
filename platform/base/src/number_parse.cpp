#include "platform/base/src/number_parse.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/src/ascii.hpp"

namespace zem::num {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of the form digits[.digits][(e|E)[+-]digits]
// with at least one mantissa digit; 0 when there is none.
std::size_t decimal_length(std::string_view text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && is_digit(text[j])) {
      while (j < text.size() && is_digit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Sign and body of the whole text when the body is decimal text.
std::optional<double> parse_decimal(std::string_view text) {
  std::string_view body = text;
  if (body.starts_with('+') || body.starts_with('-')) body.remove_prefix(1);
  if (body.empty() || decimal_length(body) != body.size()) return std::nullopt;
  const double magnitude = decimal_to_double(body);
  return text.starts_with('-') ? -magnitude : magnitude;
}

// Whether decimal text out of double range is too large rather than too small:
// the decimal exponent of its first significant digit is positive.
bool is_overflow(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  const std::size_t mantissa_end = std::min(text.find_first_of("eE"), text.size());
  const std::string_view mantissa = text.substr(0, mantissa_end);
  const long long whole_digits = (long long)std::min(mantissa.find('.'), mantissa.size());
  long long first = -1;  // index of the first significant digit among all mantissa digits
  long long index = 0;
  for (char c : mantissa) {
    if (c == '.') continue;
    if (c != '0') {
      first = index;
      break;
    }
    ++index;
  }
  if (first < 0) return false;
  long long exponent = 0;
  std::size_t j = mantissa_end + 1;
  const bool negative = j < text.size() && text[j] == '-';
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  for (; j < text.size(); ++j) exponent = std::min(exponent * 10 + (text[j] - '0'), 1'000'000'000LL);
  return whole_digits - 1 - first + (negative ? -exponent : exponent) > 0;
}

// Exact when at most 19 digits give a mantissa below 2^53 and the power of ten
// is exact (up to 1e22): one correctly rounded multiplication or division.
bool small_decimal(std::string_view text, double& value) {
  constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = text.starts_with('-') ? 1 : 0;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int exponent = 0;
  bool fraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      fraction = true;
      continue;
    }
    if (!is_digit(c)) break;
    if (mantissa == 0 && c == '0') {
      exponent -= fraction;
      continue;
    }
    if (++digits > 19) return false;
    mantissa = mantissa * 10 + std::uint64_t(c - '0');
    exponent -= fraction;
  }
  if (i < text.size()) {
    // An exponent: sign and at most four digits take this road.
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (text.size() - i > 4) return false;
    int written = 0;
    for (; i < text.size(); ++i) written = written * 10 + (text[i] - '0');
    exponent += negative ? -written : written;
  }
  if (mantissa > (std::uint64_t(1) << 53) || exponent < -22 || exponent > 22) return false;
  value = exponent < 0 ? double(mantissa) / kPowers[-exponent] : double(mantissa) * kPowers[exponent];
  if (text.starts_with('-')) value = -value;
  return true;
}

}  // namespace

double decimal_to_double(std::string_view text) {
  double value = 0;
  if (small_decimal(text, value)) return value;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    const double magnitude = is_overflow(text) ? std::numeric_limits<double>::infinity() : 0.0;
    return text.starts_with('-') ? -magnitude : magnitude;
  }
  return value;
}

std::optional<double> parse_finite(std::string_view text) {
  const auto value = parse_decimal(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<double> parse_standard(std::string_view text) {
  if (auto value = parse_decimal(text)) return value;
  std::string_view body = text;
  const bool negative = body.starts_with('-');
  if (body.starts_with('+') || negative) body.remove_prefix(1);
  if (text::equals_ignoring_ascii_case(body, "inf") || text::equals_ignoring_ascii_case(body, "infinity")) {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (text::equals_ignoring_ascii_case(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

}  // namespace zem::num
