#include "compute/core/crates/compute-formats/src/number_render.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "compute/core/crates/compute-formats/src/date_render.hpp"
#include "compute/core/crates/compute-formats/src/digits.hpp"
#include "compute/core/crates/compute-formats/src/fraction_render.hpp"
#include "compute/core/crates/compute-formats/src/text_sink.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::formats {
namespace {

constexpr double two_to_64 = 18446744073709551616.0;

struct Rounded {
  double r;       // v rounded to d decimals
  double scaled;  // r times 10^d, a whole number, when r came from it
  bool exact_scale;
};

// v >= 0 rounded to d decimals: noise cut to 15 significant digits first, then
// halves up. The cut can only move the result when y lies within 5e-15 of a
// half: elsewhere it is skipped, with its two divisions.
Rounded round_scaled(double v, std::size_t d) {
  const double p = d > 400 ? HUGE_VAL : power_of_ten(int(d));
  double y = v * p;
  if (y != 0 && std::isfinite(y)) {
    const int k = 14 - decimal_exponent(std::fabs(y));
    if (k >= 0 && k <= 20) {
      const double t = y + 0.5;
      const double below = t - floor_whole(t);
      const double margin = 1e-14 * (y + 1);
      if (below <= margin || 1 - below <= margin) y = round_half_away(y * power_of_ten(k)) / power_of_ten(k);
    }
  }
  const double n = floor_whole(y + 0.5);
  const double r = n / p;
  if (!std::isfinite(r)) return {v, 0, false};
  return {r, n, true};
}

double round_to_decimals(double v, std::size_t d) { return round_scaled(v, d).r; }

// The exact binary expansion of `fraction` (0 <= fraction < 1) written with
// `count` decimals, halves away from zero; for widths past what an unsigned
// 64-bit count of decimals can hold. No carry is possible: such a fraction
// lies below 1 - 1e-16.
void exact_decimals(std::string& text, double fraction, std::size_t count) {
  // Every double's fraction ends within 1,074 decimals.
  constexpr int exact_width = 1100;
  char buffer[exact_width + 8];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, fraction, std::chars_format::fixed, exact_width).ptr;
  const std::string_view digits(buffer + 2, std::size_t(end - buffer - 2));  // after "0."
  text.assign(digits.substr(0, std::min(count, digits.size())));
  if (count < digits.size() && digits[count] >= '5') {
    std::size_t i = text.size();
    while (i > 0 && text[i - 1] == '9') text[--i] = '0';
    if (i > 0) ++text[i - 1];
  }
  if (text.size() < count) text.append(count - text.size(), '0');
}

// The digits of a whole part below or at 2^64.
struct WholeDigits {
  char text[24];
  std::size_t length;
};

WholeDigits whole_digits(std::uint64_t whole) {
  WholeDigits d{};
  char* end = d.text + sizeof d.text;
  const char* first = put_digits_before(end, whole);
  d.length = std::size_t(end - first);
  std::memmove(d.text, first, d.length);
  return d;
}

WholeDigits whole_digits(double whole) {
  WholeDigits d{};
  if (whole >= two_to_64) {
    constexpr std::string_view exact = "18446744073709551616";
    std::copy(exact.begin(), exact.end(), d.text);
    d.length = exact.size();
  } else {
    char* end = d.text + sizeof d.text;
    const char* first = put_digits_before(end, std::uint64_t(whole));
    d.length = std::size_t(end - first);
    std::memmove(d.text, first, d.length);
  }
  return d;
}

// The integer characters: digits paired with the integer placeholders, the
// leading zeros by their placeholders, and the culture's group separator.
void put_integer(TextSink& sink, const WholeDigits& digits, const FormatSection& section,
                 std::string_view group_separator) {
  const std::size_t length = std::max(digits.length, section.integer_zeros);
  const std::size_t padding = length - digits.length;
  const std::size_t placeholders = section.integer_digits;
  const std::size_t pairs = std::max(length, placeholders);
  if (padding == 0 && length >= placeholders && digits.text[0] != '0') {
    // Every pair holds a digit of the whole part and the first is not 0: all are written.
    if (!section.thousands) return sink.put(std::string_view(digits.text, length));
    for (std::size_t k = 0; k < length; ++k) {
      sink.put(digits.text[k]);
      const std::size_t left = length - k - 1;
      if (left > 0 && left % 3 == 0) sink.put(group_separator);
    }
    return;
  }
  const bool some_zero = section.integer_zeros > 0 || length > placeholders;
  auto digit_at = [&](std::size_t j) {
    // Pairs before the integer text are zeros.
    const std::size_t lead = pairs - length;
    if (j < lead) return '0';
    const std::size_t i = j - lead;
    return i < padding ? '0' : digits.text[i - padding];
  };
  auto kind_at = [&](std::size_t j) {
    const std::size_t unpaired = pairs - placeholders;
    return j < unpaired ? TokenKind::DigitZero : section.integer_placeholders[j - unpaired];
  };
  std::size_t start = 0;
  for (; start < pairs; ++start) {
    const TokenKind kind = kind_at(start);
    if (digit_at(start) != '0' || kind == TokenKind::DigitZero || (start + 1 == pairs && some_zero)) break;
    if (kind == TokenKind::DigitSpace) sink.put(' ');
  }
  const std::size_t shown = pairs - start;
  for (std::size_t k = 1; k <= shown; ++k) {
    sink.put(digit_at(start + k - 1));
    const std::size_t left = shown - k;
    if (section.thousands && left > 0 && left % 3 == 0) sink.put(group_separator);
  }
}

void append_plain(std::string& out, double value, double v, std::size_t section_count, const FormatSection& section,
                  const LocaleInfo& culture) {
  const std::size_t d = section.decimal_digits;
  const Rounded rounded = round_scaled(v, d);
  const double r = rounded.r;
  if (!std::isfinite(r) || r > two_to_64) {
    format_scientific(out, v, value < 0, section, culture.decimal_separator);
    return;
  }
  // Below 2^51 the whole part and the decimals are the quotient and remainder
  // of the scaled value, exactly as r's own digits give them.
  const bool split = rounded.exact_scale && d <= 4 && rounded.scaled < 2251799813685248.0;
  std::uint64_t split_whole = 0;
  std::uint64_t split_decimals = 0;
  if (split) {
    const auto n = std::uint64_t(rounded.scaled);
    switch (d) {
      case 0: split_whole = n; break;
      case 1: split_whole = n / 10, split_decimals = n % 10; break;
      case 2: split_whole = n / 100, split_decimals = n % 100; break;
      case 3: split_whole = n / 1000, split_decimals = n % 1000; break;
      default: split_whole = n / 10000, split_decimals = n % 10000; break;
    }
  }
  const double whole = split ? double(split_whole) : trunc_whole(r);
  const WholeDigits integer = split ? whole_digits(split_whole) : whole_digits(whole);

  char small[24];
  std::string large;
  std::string_view decimals;
  if (d <= 19) {
    // F below 10^d has at most d digits; zeros fill the rest from the left.
    const std::uint64_t f =
        split ? split_decimals : saturating_u64(round_half_away((r - whole) * power_of_ten(int(d))));
    char* end = small + sizeof small;
    const char* first = d == 0 ? end : put_digits_before(end, f);
    const auto n = std::size_t(end - first);
    if (n < d) std::memset(end - d, '0', d - n);
    decimals = std::string_view(end - std::max(n, d), std::max(n, d)).substr(0, d);
  } else {
    exact_decimals(large, r - whole, d);
    decimals = large;
  }
  const std::size_t fixed_decimals = decimals.size() - std::min(section.optional_decimal_tail, decimals.size());
  std::size_t kept = decimals.size();
  while (kept > fixed_decimals && decimals[kept - 1] == '0') --kept;
  decimals = decimals.substr(0, kept);

  TextSink sink(out);
  if (value < 0 && r != 0 && section_count == 1) sink.put('-');
  for (const PlainStep& step : section.plain_steps) {
    switch (step.op) {
      case PlainStep::Op::Integer: put_integer(sink, integer, section, culture.group_separator); break;
      case PlainStep::Op::Decimals:
        sink.put(culture.decimal_separator);
        sink.put(decimals);
        break;
      case PlainStep::Op::Percent: sink.put('%'); break;
      case PlainStep::Op::Literal: sink.put(section.tokens[step.token].text); break;
      case PlainStep::Op::Space: sink.put(' '); break;
      case PlainStep::Op::General: append_general(sink.flushed(), value); break;
      case PlainStep::Op::Slash: sink.put('/'); break;
    }
  }
}

// The section that shows `value`: by the first matching condition when the code
// has conditions, otherwise by sign.
const FormatSection& choose_section(const ParsedFormat& format, double value) {
  const auto& sections = format.sections;
  if (format.any_condition) {
    const FormatSection* fallback = nullptr;
    for (const FormatSection& section : sections) {
      if (!section.has_condition) {
        if (!fallback) fallback = &section;
        continue;
      }
      if (section.condition && section.condition->matches(value)) return section;
    }
    return fallback ? *fallback : sections.back();
  }
  if (sections.size() == 1) return sections[0];
  if (sections.size() == 2) return value < 0 ? sections[1] : sections[0];
  if (value > 0) return sections[0];
  return value < 0 ? sections[1] : sections[2];
}

void append_section(std::string& out, double value, std::size_t section_count, const FormatSection& section,
                    const LocaleInfo& culture) {
  if (section.text_section) {
    // The General text (at most 341 characters) is rendered at the end of `out`,
    // set aside, and placed at each @.
    const std::size_t mark = out.size();
    append_general(out, value);
    char general[400];
    const std::size_t length = std::min(out.size() - mark, sizeof general);
    std::copy_n(out.data() + mark, length, general);
    out.resize(mark);
    apply_text_section(out, section, std::string_view(general, length));
    return;
  }
  if (section.has_date_time) return render_date_time(out, value, section, culture);
  if (section.general_literal) return append_general(out, value);
  if (section.has_digits || section.has_exponent) {
    // Digits of an infinity or NaN would be noise; show what General shows.
    if (!std::isfinite(value)) return append_general(out, value);
    if (section.has_fraction_slash) return render_fraction(out, value, section, section_count);
    double v = std::fabs(value);
    for (std::uint32_t i = 0; i < section.scale_commas && v != 0; ++i) v /= 1000;
    if (section.has_percent) v *= 100;
    if (section.has_exponent) return format_scientific(out, v, value < 0, section, culture.decimal_separator);
    return append_plain(out, value, v, section_count, section, culture);
  }
  render_literal_section(out, section);
}

}  // namespace

SectionColour append_number(std::string& out, double value, const ParsedFormat& format, const LocaleInfo& culture) {
  if (format.general) {
    append_general(out, value);
    return {};
  }
  const FormatSection& section = choose_section(format, value);
  append_section(out, value, format.sections.size(), section, culture);
  return section.resolved_colour;
}

FormattedValue render_number_format(double value, const ParsedFormat& format, const LocaleInfo& culture) {
  FormattedValue result;
  const SectionColour colour = append_number(result.text, value, format, culture);
  result.colour = colour.colour;
  result.colour_index = colour.index;
  return result;
}

FormattedValue render_number_format(double value, std::string_view code, const LocaleInfo& culture) {
  return render_number_format(value, parse_format_code(code), culture);
}

void append_general(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "#NUM!";
    return;
  }
  if (value == 0) {
    out += '0';
    return;
  }
  const double a = std::fabs(value);
  if (a < 1e15 && value == std::trunc(value)) {
    if (value < 0) out += '-';
    append_digits(out, std::uint64_t(a));
    return;
  }
  int d = std::max(14 - decimal_exponent(a), 0);
  if (d == 0) {
    if (value < 0) out += '-';
    num::append_positional_double(out, round_half_away(a), false);
    return;
  }
  // Past 10^308 the power is taken in two steps.
  const double scaled = d <= 300 ? a * power_of_ten(d) : (a * 1e300) * power_of_ten(d - 300);
  auto n = std::uint64_t(round_half_away(scaled));
  while (d > 0 && n % 10 == 0) {
    n /= 10;
    --d;
  }
  if (n == 0) {
    out += '0';
    return;
  }
  if (value < 0) out += '-';
  char buffer[24];
  const auto length = std::size_t(std::to_chars(buffer, buffer + sizeof buffer, n).ptr - buffer);
  const auto decimals = std::size_t(d);
  if (decimals == 0) {
    out.append(buffer, length);
  } else if (length <= decimals) {
    out += "0.";
    out.append(decimals - length, '0');
    out.append(buffer, length);
  } else {
    out.append(buffer, length - decimals);
    out += '.';
    out.append(buffer + length - decimals, decimals);
  }
}

std::string general_format(double value) {
  std::string out;
  append_general(out, value);
  return out;
}

void format_scientific(std::string& out, double v, bool negative, const FormatSection& section,
                       std::string_view decimal_separator) {
  if (!std::isfinite(v)) return append_general(out, negative ? -v : v);
  int e = 0;
  double m = 0;
  if (v != 0) {
    e = decimal_exponent(v);
    // Tiny values are lifted first, so that the power stays a normal number.
    m = e >= -300 ? v / power_of_ten(e) : (v * 1e300) / power_of_ten(e + 300);
  }
  const std::size_t width = section.exponent_width == 0 ? 2 : section.exponent_width;
  const std::size_t d = section.decimal_digits;
  m = round_to_decimals(m, d);
  if (m >= 10) {
    m /= 10;
    ++e;
  }
  if (negative) out += '-';
  if (d == 0) {
    append_digits(out, saturating_u64(m));
  } else {
    // The mantissa is below 10: one digit, the point and d decimals.
    char small[64];
    std::string large;
    char* begin = small;
    char* end = nullptr;
    if (d + 8 <= sizeof small) {
      end = std::to_chars(small, small + sizeof small, m, std::chars_format::fixed, int(std::min<std::size_t>(d, 60))).ptr;
    } else {
      large.resize(d + 8);
      begin = large.data();
      end = std::to_chars(begin, begin + large.size(), m, std::chars_format::fixed, int(std::min<std::size_t>(d, INT32_MAX))).ptr;
    }
    const std::string_view text(begin, std::size_t(end - begin));
    const std::size_t point = text.find('.');
    out.append(text.substr(0, point));
    out.append(decimal_separator);
    out.append(text.substr(point + 1));
  }
  out += 'E';
  if (e < 0) {
    out += '-';
  } else if (section.exponent_plus) {
    out += '+';
  }
  append_zero_padded(out, std::uint64_t(std::abs(e)), width);
}

void render_literal_section(std::string& out, const FormatSection& section) {
  for (const FormatToken& t : section.tokens) {
    if (t.kind == TokenKind::Percent) out += '%';
    if (t.kind == TokenKind::Literal) out.append(t.text);
    if (t.kind == TokenKind::Skip) out += ' ';
  }
}

void apply_text_section(std::string& out, const FormatSection& section, std::string_view text) {
  const std::size_t start = out.size();
  bool copied = false;
  for (const FormatToken& t : section.tokens) {
    if (t.kind == TokenKind::Literal) out.append(t.text);
    if (t.kind == TokenKind::Skip) out += ' ';
    if (t.kind == TokenKind::TextPlaceholder) {
      if (copied && out.size() - start + text.size() > repeated_text_limit) continue;
      out.append(text);
      copied = true;
    }
  }
}

}  // namespace zem::formats
