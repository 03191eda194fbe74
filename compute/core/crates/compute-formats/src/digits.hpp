#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

// Decimal digits and powers of ten shared by the renderers.
namespace zem::formats {

// 10^e correctly rounded, for -330 <= e <= 330 (0 below, infinity above the double range).
double power_of_ten(int e);

// floor(log10(x)) for a finite x > 0.
inline int decimal_exponent(double x) { return int(std::floor(std::log10(x))); }

// Halves away from zero, as all display rounding does.
inline double round_half_away(double x) { return std::round(x); }

inline void append_digits(std::string& out, std::uint64_t n) {
  char buffer[20];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  out.append(buffer, std::size_t(end - buffer));
}

// n in decimal, with leading zeros up to `width` characters.
inline void append_zero_padded(std::string& out, std::uint64_t n, std::size_t width) {
  char buffer[20];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  const auto length = std::size_t(end - buffer);
  if (width > length) out.append(width - length, '0');
  out.append(buffer, length);
}

// A double that is already whole and finite, held within the unsigned 64-bit
// range (NaN and negatives give 0), as display conversions do.
inline std::uint64_t saturating_u64(double x) {
  if (!(x > 0)) return 0;
  if (x >= 18446744073709551616.0) return UINT64_MAX;
  return std::uint64_t(x);
}

}  // namespace zem::formats
