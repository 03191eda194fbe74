#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"

// Recognizers that the parser calls at its cursor. Each consumes its token and
// returns its value, or fails and leaves the cursor where it was.
namespace zem::parser {

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_name_start(char c) { return is_letter(c) || c == '_' || c == '\\'; }
inline bool is_name_continuation(char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '.'; }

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
