#include "compute/core/crates/types/value-types/src/display.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace zem::value {
namespace {

constexpr int max_significant = 15;

void trim_fraction_zeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
}

std::string scientific(double magnitude) {
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14).ptr;
  std::string_view text(buffer, std::size_t(end - buffer));
  const std::size_t e = text.find('e');
  std::string mantissa(text.substr(0, e));
  trim_fraction_zeros(mantissa);
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  return fmt::format("{}E{}", mantissa, exponent);
}

// Plain decimals, then every digit past the 15th significant one truncated:
// zeroed before the point, dropped after it.
std::string positional(double magnitude, int decimals) {
  std::string text(400, '\0');
  auto end = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, decimals).ptr;
  text.resize(std::size_t(end - text.data()));
  int significant = 0;
  bool after_point = false;
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '.') {
      after_point = true;
      out += c;
      continue;
    }
    if (significant > 0 || c != '0') ++significant;
    if (significant <= max_significant) {
      out += c;
    } else if (!after_point) {
      out += '0';
    }
  }
  trim_fraction_zeros(out);
  return out;
}

}  // namespace

std::string format_number_general(double x) {
  if (x == std::trunc(x) && std::fabs(x) < 1e15) return fmt::format("{}", std::int64_t(x));
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  const int e = int(std::floor(std::log10(std::fabs(x))));
  const bool has_fraction = x != std::trunc(x);
  std::string text = (e < -4 || (e >= max_significant && has_fraction))
                         ? scientific(std::fabs(x))
                         : positional(std::fabs(x), std::max(14 - e, 0));
  if (x < 0 && text != "0") text.insert(0, 1, '-');
  return text;
}

}  // namespace zem::value
