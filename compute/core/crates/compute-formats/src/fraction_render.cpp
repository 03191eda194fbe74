#include "compute/core/crates/compute-formats/src/fraction_render.hpp"

#include <algorithm>
#include <cmath>

#include "compute/core/crates/compute-formats/src/digits.hpp"

namespace zem::formats {
namespace {

using Wide = unsigned __int128;

// Decimal digits of a wide number, written into `buffer` (40 bytes); returns their count.
std::size_t wide_digits(Wide n, char* buffer) {
  char reversed[40];
  std::size_t length = 0;
  do {
    reversed[length++] = char('0' + int(n % 10));
    n /= 10;
  } while (n != 0);
  std::reverse_copy(reversed, reversed + length, buffer);
  return length;
}

std::size_t placeholder_run(const std::vector<FormatToken>& tokens, std::size_t from, std::ptrdiff_t step) {
  std::size_t n = 0;
  for (auto i = std::ptrdiff_t(from); i >= 0 && i < std::ptrdiff_t(tokens.size()); i += step) {
    if (!is_digit_placeholder(tokens[std::size_t(i)].kind)) break;
    ++n;
  }
  return n;
}

// k steps toward x, bounded by the largest denominator.
std::uint64_t step_count(double numerator, double t, std::uint64_t cap) {
  const std::uint64_t k = t > 1e-15 ? std::min(saturating_u64(std::floor(numerator / t)), cap) : cap;
  return std::max<std::uint64_t>(k, 1);
}

}  // namespace

Fraction nearest_fraction(double x, std::uint64_t largest) {
  if (x < 1e-12) return {0, 1};
  if (std::fabs(x - 1) < 1e-12) return {1, 1};
  if (largest < 2) return x < 0.5 ? Fraction{0, 1} : Fraction{1, 1};
  std::uint64_t a1 = 0, b1 = 1, a2 = 1, b2 = 1;
  while (b1 + b2 <= largest) {
    const std::uint64_t a = a1 + a2;
    const std::uint64_t b = b1 + b2;
    const double deviation = double(a) - x * double(b);
    if (std::fabs(deviation) < double(b) * 1e-12) return {a, b};
    if (deviation < 0) {
      const std::uint64_t k = step_count(double(b1) * x - double(a1), double(a2) - double(b2) * x, (largest - b1) / b2);
      a1 += k * a2;
      b1 += k * b2;
    } else {
      const std::uint64_t k = step_count(double(a2) - double(b2) * x, double(b1) * x - double(a1), (largest - b2) / b1);
      a2 += k * a1;
      b2 += k * b1;
    }
  }
  const bool lower_nearer =
      std::fabs(x - double(a1) / double(b1)) < std::fabs(x - double(a2) / double(b2));
  if (b2 > largest || lower_nearer) return {a1, b1};
  return {a2, b2};
}

void render_fraction(std::string& out, double value, const FormatSection& section, std::size_t section_count) {
  const auto& tokens = section.tokens;
  const auto slash = std::size_t(std::find_if(tokens.begin(), tokens.end(), [](const FormatToken& t) {
                                   return t.kind == TokenKind::FractionSlash;
                                 }) - tokens.begin());
  const std::size_t numerator_width = slash == 0 ? 0 : placeholder_run(tokens, slash - 1, -1);
  const std::size_t numerator_start = slash - numerator_width;
  const std::size_t denominator_width = placeholder_run(tokens, slash + 1, 1);
  std::size_t integer_placeholders = 0;
  for (std::size_t i = 0; i < numerator_start; ++i) integer_placeholders += is_digit_placeholder(tokens[i].kind);
  const bool has_whole = integer_placeholders > 0;

  const double a = std::fabs(value);
  std::uint64_t whole = saturating_u64(std::trunc(a));
  const double x = a - std::trunc(a);
  const std::uint64_t largest =
      denominator_width == 0 ? 1 : std::uint64_t(power_of_ten(int(std::min<std::size_t>(denominator_width, 9)))) - 1;
  Fraction f = nearest_fraction(x, largest);
  if (f.numerator == f.denominator) {
    f = {0, 1};
    whole += whole != UINT64_MAX;
  }
  // Without a place for the whole part, it is folded into the numerator.
  Wide numerator = f.numerator;
  if (!has_whole) {
    numerator += Wide(whole) * f.denominator;
    whole = 0;
  }

  if (value < 0 && (whole != 0 || numerator != 0) && section_count == 1) out += '-';
  bool whole_written = false;
  bool denominator_written = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const FormatToken& t = tokens[i];
    if (is_digit_placeholder(t.kind)) {
      if (i < numerator_start && !whole_written) {
        whole_written = true;
        if (t.kind == TokenKind::DigitOptional && whole == 0) {
          out.append(integer_placeholders, ' ');
        } else {
          append_digits(out, whole);
        }
      } else if (i > slash && !denominator_written) {
        denominator_written = true;
        if (numerator == 0) {
          out.append(denominator_width, ' ');
        } else {
          const std::size_t before = out.size();
          append_digits(out, f.denominator);
          const std::size_t written = out.size() - before;
          if (written < denominator_width) out.append(denominator_width - written, ' ');
        }
      }
      continue;
    }
    switch (t.kind) {
      case TokenKind::FractionSlash:
        if (i == slash) {
          char digits[40];
          std::size_t length = 1;
          digits[0] = '0';
          if (numerator != 0) length = wide_digits(numerator, digits);
          if (numerator == 0 && has_whole) {
            out.append(numerator_width, ' ');
          } else {
            if (length < numerator_width) out.append(numerator_width - length, ' ');
            out.append(digits, length);
          }
        }
        out += '/';
        break;
      case TokenKind::Percent: out += '%'; break;
      case TokenKind::Literal: out.append(t.text); break;
      case TokenKind::Skip: out += ' '; break;
      default: break;
    }
  }
}

}  // namespace zem::formats
