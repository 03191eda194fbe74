#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"

// Recognizers that the parser calls at its cursor. Each consumes its token and
// returns its value, or fails and leaves the cursor where it was.
namespace zem::parser {

// The classes of each byte, so that a scan tests a character with one lookup.
namespace char_class {
inline constexpr std::uint8_t letter = 1;
inline constexpr std::uint8_t digit = 2;
inline constexpr std::uint8_t underscore = 4;
inline constexpr std::uint8_t dot = 8;
inline constexpr std::uint8_t backslash = 16;

inline constexpr std::array<std::uint8_t, 256> of_byte = [] {
  std::array<std::uint8_t, 256> table{};
  for (char c = 'A'; c <= 'Z'; ++c) table[std::uint8_t(c)] = letter;
  for (char c = 'a'; c <= 'z'; ++c) table[std::uint8_t(c)] = letter;
  for (char c = '0'; c <= '9'; ++c) table[std::uint8_t(c)] = digit;
  table['_'] = underscore;
  table['.'] = dot;
  table['\\'] = backslash;
  return table;
}();

inline bool in(char c, std::uint8_t classes) { return (of_byte[std::uint8_t(c)] & classes) != 0; }
}  // namespace char_class

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool is_letter(char c) { return char_class::in(c, char_class::letter); }
inline bool is_digit(char c) { return char_class::in(c, char_class::digit); }
inline bool is_name_start(char c) {
  return char_class::in(c, char_class::letter | char_class::underscore | char_class::backslash);
}
inline bool is_name_continuation(char c) {
  return char_class::in(c, char_class::letter | char_class::digit | char_class::underscore | char_class::dot);
}

// The unconsumed rest of a text; positions are byte offsets into the text.
struct Cursor {
  std::string_view text;
  std::size_t pos = 0;

  bool at_end() const { return pos >= text.size(); }
  char peek(std::size_t ahead = 0) const { return pos + ahead < text.size() ? text[pos + ahead] : '\0'; }
  std::string_view rest() const { return text.substr(pos); }
  bool take(char c) {
    if (peek() != c || at_end()) return false;
    ++pos;
    return true;
  }
  bool take_exact(std::string_view s) {
    if (rest().substr(0, s.size()) != s) return false;
    pos += s.size();
    return true;
  }
};

inline void skip_blanks(Cursor& c) {
  while (c.pos < c.text.size() && is_blank(c.text[c.pos])) ++c.pos;
}
// Inside the quotes a doubled quote character stands for one.
std::optional<std::string> lex_quoted(Cursor& c, char quote);
std::optional<double> lex_number(Cursor& c);
std::optional<std::string_view> lex_identifier(Cursor& c);
std::optional<bool> lex_boolean(Cursor& c);
std::optional<value::CellErrorKind> lex_error_literal(Cursor& c);
std::optional<std::string_view> lex_letters(Cursor& c);
std::optional<std::string_view> lex_digits(Cursor& c);

}  // namespace zem::parser
