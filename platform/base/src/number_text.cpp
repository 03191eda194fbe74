#include "platform/base/src/number_text.hpp"

#include <algorithm>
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

// Writes the positional layout at `p` and returns its end. The longest text,
// of the smallest subnormal, takes 342 bytes.
char* put_positional(char* p, const Digits& d, bool point_zero) {
  auto put = [&p](const char* from, std::size_t count) { p = std::copy_n(from, count, p); };
  auto put_zeros = [&p](int count) { p = std::fill_n(p, count, '0'); };
  if (d.exponent < 0) {
    put("0.", 2);
    put_zeros(-d.exponent - 1);
    put(d.text, std::size_t(d.count));
    return p;
  }
  const int whole = d.exponent + 1;
  if (d.count <= whole) {
    put(d.text, std::size_t(d.count));
    put_zeros(whole - d.count);
    if (point_zero) put(".0", 2);
    return p;
  }
  put(d.text, std::size_t(whole));
  *p++ = '.';
  put(d.text + whole, std::size_t(d.count - whole));
  return p;
}

}  // namespace

char* put_json_double(char* at, double value) {
  if (!std::isfinite(value)) return std::copy_n("null", 4, at);
  // Within the exponent window the text has at most 25 bytes, outside it 24.
  char* p = at;
  if (std::signbit(value)) *p++ = '-';
  if (value == 0) return std::copy_n("0.0", 3, p);
  const Digits d = shortest_digits(value);
  if (d.exponent >= -5 && d.exponent <= 15) return put_positional(p, d, true);
  *p++ = d.text[0];
  if (d.count > 1) {
    *p++ = '.';
    p = std::copy_n(d.text + 1, d.count - 1, p);
  }
  p = std::copy_n(d.exponent < 0 ? "e-" : "e+", 2, p);
  return std::to_chars(p, at + kMaxJsonDoubleText, std::abs(d.exponent)).ptr;
}

void append_json_double(std::string& out, double value) {
  char text[kMaxJsonDoubleText];
  out.append(text, std::size_t(put_json_double(text, value) - text));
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
  char text[352];
  out.append(text, std::size_t(put_positional(text, shortest_digits(value), point_zero) - text));
}

}  // namespace zem::num
