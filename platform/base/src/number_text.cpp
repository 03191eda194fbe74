#include "platform/base/src/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::num {
namespace {

// The shortest significant digits of |value| and the decimal exponent of the first one.
struct Digits {
  char text[24];
  int count = 0;
  int exponent = 0;
};

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Values written with few decimals, as most are: |value| = m / 10^k for the
// smallest k, with m below 2^50. There an ulp of the value is under a quarter
// of 10^-k, so rounding value * 10^k finds m and no other k-decimal text reads
// back to the value: m's digits are the shortest ones.
bool few_decimal_digits(double magnitude, Digits& d) {
  constexpr double kLimit = double(std::uint64_t(1) << 50);
  for (int k = 0; k < int(std::size(kExactPowersOfTen)); ++k) {
    const double scaled = magnitude * kExactPowersOfTen[k];
    if (scaled >= kLimit) return false;
    auto whole = std::uint64_t(scaled + 0.5);  // exact below the limit
    if (whole == 0 || double(whole) / kExactPowersOfTen[k] != magnitude) continue;
    int trailing_zeros = 0;
    for (; whole % 10 == 0; whole /= 10) ++trailing_zeros;
    const char* end = std::to_chars(d.text, d.text + sizeof d.text, whole).ptr;
    d.count = int(end - d.text);
    d.exponent = d.count - 1 + trailing_zeros - k;
    return true;
  }
  return false;
}

Digits shortest_digits(double value) {
  Digits d;
  if (few_decimal_digits(std::fabs(value), d)) return d;
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  if (ec != std::errc()) fatal("shortest double digits did not fit");
  const char* p = buffer;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') d.text[d.count++] = *p;
  }
  std::from_chars(p + 1 + (p[1] == '+'), end, d.exponent);
  return d;
}

void append_positional(std::string& out, const Digits& d, bool point_zero) {
  if (d.exponent < 0) {
    out += "0.";
    out.append(std::size_t(-d.exponent - 1), '0');
    out.append(d.text, std::size_t(d.count));
    return;
  }
  const int whole = d.exponent + 1;
  if (d.count <= whole) {
    out.append(d.text, std::size_t(d.count));
    out.append(std::size_t(whole - d.count), '0');
    if (point_zero) out += ".0";
    return;
  }
  out.append(d.text, std::size_t(whole));
  out += '.';
  out.append(d.text + whole, std::size_t(d.count - whole));
}

}  // namespace

void append_json_double(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (std::signbit(value)) out += '-';
  if (value == 0) {
    out += "0.0";
    return;
  }
  const Digits d = shortest_digits(value);
  if (d.exponent >= -5 && d.exponent <= 15) {
    append_positional(out, d, true);
    return;
  }
  out += d.text[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.text + 1, std::size_t(d.count - 1));
  }
  out += d.exponent < 0 ? "e-" : "e+";
  char exponent[8];
  auto [end, ec] = std::to_chars(exponent, exponent + sizeof exponent, std::abs(d.exponent));
  out.append(exponent, end);
}

std::string format_json_double(double value) {
  std::string out;
  append_json_double(out, value);
  return out;
}

void append_positional_double(std::string& out, double value, bool point_zero) {
  if (!std::isfinite(value)) fatal("positional text of a non-finite double");
  if (std::signbit(value)) out += '-';
  if (value == 0) {
    out += point_zero ? "0.0" : "0";
    return;
  }
  append_positional(out, shortest_digits(value), point_zero);
}

}  // namespace zem::num
