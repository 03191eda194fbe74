#include "compute/core/crates/compute-parser/src/lexer.hpp"
#include "platform/base/src/ascii.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace zem::parser {
namespace {

using value::CellErrorKind;

struct ErrorLiteral {
  std::string_view text;
  CellErrorKind kind;
};

constexpr std::array<ErrorLiteral, 10> error_literals{{
    {"#GETTING_DATA", CellErrorKind::GettingData},
    {"#VALUE!", CellErrorKind::Value},
    {"#SPILL!", CellErrorKind::Spill},
    {"#NULL!", CellErrorKind::Null},
    {"#NAME?", CellErrorKind::Name},
    {"#CALC!", CellErrorKind::Calc},
    {"#DIV/0!", CellErrorKind::Div0},
    {"#REF!", CellErrorKind::Ref},
    {"#NUM!", CellErrorKind::Num},
    {"#N/A", CellErrorKind::Na},
}};

// Any whole number of this many digits is below 2^53, so exact in a double.
constexpr std::size_t max_exact_whole_digits = 15;

std::size_t digit_run(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - from;
}

// The double nearest to the decimal text; too large gives infinity, too small zero.
double decimal_value(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc()) return value;
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

std::optional<std::string> lex_quoted(Cursor& c, char quote) {
  if (c.peek() != quote || c.at_end()) return std::nullopt;
  const std::string_view text = c.text;
  std::size_t at = c.pos + 1;
  std::size_t close = text.find(quote, at);
  if (close == std::string_view::npos) return std::nullopt;
  if (close + 1 >= text.size() || text[close + 1] != quote) {
    c.pos = close + 1;
    return std::string(text.substr(at, close - at));
  }
  std::string content;
  for (;;) {
    close = text.find(quote, at);
    if (close == std::string_view::npos) return std::nullopt;
    content.append(text.substr(at, close - at));
    if (close + 1 < text.size() && text[close + 1] == quote) {
      content += quote;
      at = close + 2;
      continue;
    }
    c.pos = close + 1;
    return content;
  }
}

std::optional<double> lex_number(Cursor& c) {
  const std::string_view text = c.text;
  std::size_t at = c.pos;
  const std::size_t whole = digit_run(text, at);
  at += whole;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = digit_run(text, at + 1);
    if (fraction > 0) at += 1 + fraction;
  }
  if (at == c.pos) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t digits = digit_run(text, exponent);
    if (digits > 0) at = exponent + digits;
  }
  std::string_view number = text.substr(c.pos, at - c.pos);
  c.pos = at;
  // Most numbers in formulas are short whole numbers, exact in a double.
  if (whole == number.size() && whole <= max_exact_whole_digits) {
    std::uint64_t value = 0;
    for (char d : number) value = value * 10 + std::uint64_t(d - '0');
    return double(value);
  }
  // from_chars reads no "+" in the exponent; it is the same value without it.
  const std::size_t plus = number.find('+');
  if (plus == std::string_view::npos) return decimal_value(number);
  std::string without_plus(number);
  without_plus.erase(plus, 1);
  return decimal_value(without_plus);
}

std::optional<std::string_view> lex_identifier(Cursor& c) {
  if (c.at_end() || !is_name_start(c.peek())) return std::nullopt;
  const std::size_t start = c.pos++;
  while (!c.at_end() && is_name_continuation(c.text[c.pos])) ++c.pos;
  return c.text.substr(start, c.pos - start);
}

std::optional<bool> lex_boolean(Cursor& c) {
  std::size_t end = c.pos;
  while (end < c.text.size() && is_letter(c.text[end])) ++end;
  const std::string_view run = c.text.substr(c.pos, end - c.pos);
  if (end < c.text.size()) {
    const char next = c.text[end];
    if (next == '(' || next == '_' || is_digit(next)) return std::nullopt;
  }
  bool value;
  if (text::equals_ignoring_ascii_case(run, "TRUE")) {
    value = true;
  } else if (text::equals_ignoring_ascii_case(run, "FALSE")) {
    value = false;
  } else {
    return std::nullopt;
  }
  c.pos = end;
  return value;
}

std::optional<value::CellErrorKind> lex_error_literal(Cursor& c) {
  if (c.peek() != '#') return std::nullopt;
  const std::string_view rest = c.rest();
  for (const auto& literal : error_literals) {
    if (text::starts_with_ignoring_ascii_case(rest, literal.text)) {
      c.pos += literal.text.size();
      return literal.kind;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> lex_letters(Cursor& c) {
  const std::size_t start = c.pos;
  while (!c.at_end() && is_letter(c.text[c.pos])) ++c.pos;
  if (c.pos == start) return std::nullopt;
  return c.text.substr(start, c.pos - start);
}

std::optional<std::string_view> lex_digits(Cursor& c) {
  const std::size_t run = digit_run(c.text, c.pos);
  if (run == 0) return std::nullopt;
  c.pos += run;
  return c.text.substr(c.pos - run, run);
}

}  // namespace zem::parser
