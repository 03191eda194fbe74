#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

// Decimal digits, powers of ten and roundings shared by the renderers, kept
// inline because every rendered value passes through them.
namespace zem::formats {

namespace detail {
inline constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
double table_power_of_ten(int e);
int logarithmic_exponent(double x);
}  // namespace detail

// 10^e correctly rounded (0 below, infinity above the double range).
inline double power_of_ten(int e) {
  if (e >= 0 && e <= 22) return detail::exact_powers[e];
  return detail::table_power_of_ten(e);
}

// floor(log10(x)) for a finite x > 0, as the logarithm gives it: found by
// comparison, except next to a power of ten, where the logarithm decides.
inline int decimal_exponent(double x) {
  if (x >= 1 && x < 1e22) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int binary_exponent = int(bits >> 52) - 1023;
    int e = int(double(binary_exponent) * 0.30102999566398120);
    if (x >= detail::exact_powers[e + 1]) ++e;
    const double next = detail::exact_powers[e + 1];
    if (x < next * (1 - 4.5e-16)) return e;
  }
  return detail::logarithmic_exponent(x);
}

// Halves away from zero, as all display rounding does.
inline double round_half_away(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::round(x);  // 2^52: already whole, or NaN
  const double t = double(std::int64_t(x));
  const double rest = x - t;
  return rest >= 0.5 ? t + 1 : rest <= -0.5 ? t - 1 : t;
}

inline double trunc_whole(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::trunc(x);
  return double(std::int64_t(x));
}

inline double floor_whole(double x) {
  if (!(std::fabs(x) < 4503599627370496.0)) return std::floor(x);
  const double t = double(std::int64_t(x));
  return t > x ? t - 1 : t;
}

// "00" to "99", two characters each.
inline constexpr auto two_digit_pairs = [] {
  struct Pairs {
    char text[200];
  } pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs.text[2 * i] = char('0' + i / 10);
    pairs.text[2 * i + 1] = char('0' + i % 10);
  }
  return pairs;
}();

// n < 100 as two characters at `at`.
inline void put_two_digits(char* at, std::uint64_t n) {
  std::memcpy(at, two_digit_pairs.text + 2 * n, 2);
}

// The characters of n in decimal, written backwards from `end`; returns their start.
inline char* put_digits_before(char* end, std::uint64_t n) {
  while (n >= 100) {
    end -= 2;
    put_two_digits(end, n % 100);
    n /= 100;
  }
  if (n >= 10) {
    end -= 2;
    put_two_digits(end, n);
  } else {
    *--end = char('0' + n);
  }
  return end;
}

inline void append_digits(std::string& out, std::uint64_t n) {
  char buffer[20];
  char* end = buffer + sizeof buffer;
  const char* start = put_digits_before(end, n);
  out.append(start, std::size_t(end - start));
}

// n in decimal, with leading zeros up to `width` characters.
inline void append_zero_padded(std::string& out, std::uint64_t n, std::size_t width) {
  if (n < 100 && width == 2) {
    const char two[2] = {char('0' + n / 10), char('0' + n % 10)};
    out.append(two, 2);
    return;
  }
  char buffer[20];
  char* end = buffer + sizeof buffer;
  const char* start = put_digits_before(end, n);
  const auto length = std::size_t(end - start);
  if (width > length) out.append(width - length, '0');
  out.append(start, length);
}

// A whole double held within the unsigned 64-bit range (NaN and negatives give 0).
inline std::uint64_t saturating_u64(double x) {
  if (!(x > 0)) return 0;
  if (x >= 18446744073709551616.0) return UINT64_MAX;
  return std::uint64_t(x);
}

}  // namespace zem::formats
