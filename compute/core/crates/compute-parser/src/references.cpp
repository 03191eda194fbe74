#include "compute/core/crates/compute-parser/src/structured_ref_parsing.hpp"
#include "compute/core/crates/compute-parser/src/parser_state.hpp"

namespace zem::parser::detail {
namespace {

constexpr std::size_t max_bracket_levels = 1024;

struct CellAddress {
  std::uint32_t row;
  std::uint32_t col;
  bool abs_row;
  bool abs_col;
};

bool is_identifier_char(char c) {
  return char_class::in(c, char_class::letter | char_class::digit | char_class::underscore);
}

bool followed_by_identifier_char(const Cursor& c) { return !c.at_end() && is_identifier_char(c.peek()); }

bool followed_by_digit_or_dollar(const Cursor& c) { return !c.at_end() && (is_digit(c.peek()) || c.peek() == '$'); }

// The column named by the letters from `at` ("A" to "XFD"), zero-based; none
// when there are no letters or the column is past the last. `at` moves past
// the letters either way.
[[gnu::always_inline]] inline std::optional<std::uint32_t> scan_column(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  std::uint32_t number = 0;  // one-based; stops growing once past the last column
  for (; at < text.size() && is_letter(text[at]); ++at) {
    if (number <= sheet_cols) number = number * 26 + std::uint32_t((text[at] | 0x20) - 'a' + 1);
  }
  if (at == start || number > sheet_cols) return std::nullopt;
  return number - 1;
}

// The row numbered by the digits from `at` (1 to 1048576, leading zeros
// allowed), zero-based; none when there are no digits or the row is out of
// the sheet. `at` moves past the digits either way.
[[gnu::always_inline]] inline std::optional<std::uint32_t> scan_row(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  std::uint32_t number = 0;  // stops growing once past the last row
  for (; at < text.size(); ++at) {
    const std::uint32_t digit = std::uint8_t(text[at]) - std::uint32_t('0');
    if (digit > 9) break;
    if (number <= sheet_rows) number = number * 10 + digit;
  }
  if (at == start || number == 0 || number > sheet_rows) return std::nullopt;
  return number - 1;
}

bool take_at(std::string_view text, std::size_t& at, char ch) {
  if (at >= text.size() || text[at] != ch) return false;
  ++at;
  return true;
}

RefTarget make_target(const ParserState& s, std::optional<SheetId> sheet, std::uint32_t row, std::uint32_t col) {
  const SheetId id = sheet ? *sheet : (s.resolver ? s.resolver->current_sheet() : SheetId());
  if (s.resolver) return s.resolver->resolve_cell(id, row, col);
  return Positional{id, row, col};
}

Parsed backtrack(Cursor& c, std::size_t to) {
  c.pos = to;
  return std::unexpected(Fail::Recoverable);
}

// "$"? letters "$"? digits, read in one pass.
std::optional<CellAddress> parse_cell_address(Cursor& c) {
  const std::string_view text = c.text;
  std::size_t at = c.pos;
  const bool abs_col = take_at(text, at, '$');
  const auto col = scan_column(text, at);
  if (!col) return std::nullopt;
  const bool abs_row = take_at(text, at, '$');
  const auto row = scan_row(text, at);
  if (!row) return std::nullopt;
  c.pos = at;
  return CellAddress{*row, *col, abs_row, abs_col};
}

// After a first cell: ":" and a second cell, ":" and column letters, or ":#REF!".
Parsed parse_cell_or_range(ParserState& s, const CellAddress& first, std::optional<SheetId> sheet) {
  Cursor& c = s.cursor;
  const std::size_t colon = c.pos;
  if (c.take(':')) {
    const std::size_t after = c.pos;
    if (const auto second = parse_cell_address(c); second && !followed_by_identifier_char(c)) {
      return make_node(RangeRef{make_target(s, sheet, first.row, first.col),
                                make_target(s, sheet, second->row, second->col),
                                {first.abs_row, first.abs_col},
                                {second->abs_row, second->abs_col},
                                RangeType::CellRange});
    }
    c.pos = after;
    const bool abs_end = c.take('$');
    const auto end_col = scan_column(c.text, c.pos);
    if (end_col && !followed_by_digit_or_dollar(c)) {
      return make_node(RangeRef{make_target(s, sheet, 0, first.col),
                                make_target(s, sheet, sheet_rows - 1, *end_col),
                                {false, first.abs_col},
                                {false, abs_end},
                                RangeType::ColumnRange});
    }
    c.pos = after;
    if (c.take_exact("#REF!")) {
      absorb_deleted_reference(c);
      return make_node(node::Error{CellErrorKind::Ref});
    }
    c.pos = colon;
  }
  return make_node(CellRefNode{make_target(s, sheet, first.row, first.col), first.abs_row, first.abs_col});
}

Parsed parse_column_range(ParserState& s, std::optional<SheetId> sheet) {
  Cursor& c = s.cursor;
  const std::size_t start = c.pos;
  const auto column = [&](bool& absolute) -> std::optional<std::uint32_t> {
    absolute = c.take('$');
    const auto index = scan_column(c.text, c.pos);
    if (followed_by_digit_or_dollar(c)) return std::nullopt;
    return index;
  };
  bool abs_start = false;
  bool abs_end = false;
  const auto first = column(abs_start);
  if (!first || !c.take(':')) return backtrack(c, start);
  const auto second = column(abs_end);
  if (!second) return backtrack(c, start);
  return make_node(RangeRef{make_target(s, sheet, 0, *first),
                            make_target(s, sheet, sheet_rows - 1, *second),
                            {false, abs_start},
                            {false, abs_end},
                            RangeType::ColumnRange});
}

// A column range, else a cell or cell range.
Parsed parse_reference(ParserState& s, std::optional<SheetId> sheet) {
  if (auto columns = parse_column_range(s, sheet)) return columns;
  Cursor& c = s.cursor;
  const std::size_t start = c.pos;
  const auto cell = parse_cell_address(c);
  if (!cell || followed_by_identifier_char(c)) return backtrack(c, start);
  return parse_cell_or_range(s, *cell, sheet);
}

bool followed_by_call(const Cursor& c) {
  Cursor probe = c;
  skip_blanks(probe);
  return probe.peek() == '(' && !probe.at_end();
}

// What may follow "Sheet!": rows, a reference, a sheet-level name or "#REF!".
Parsed parse_after_sheet(ParserState& s, std::optional<SheetId> sheet) {
  Cursor& c = s.cursor;
  const std::size_t start = c.pos;
  if (auto rows = parse_row_range(s, sheet)) return rows;
  if (auto reference = parse_reference(s, sheet)) return reference;
  if (const auto name = lex_identifier(c)) {
    if (!followed_by_call(c)) return make_node(node::Identifier{std::string(*name)});
    c.pos = start;
  }
  if (c.take_exact("#REF!")) {
    absorb_deleted_reference(c);
    return make_node(node::Error{CellErrorKind::Ref});
  }
  return backtrack(c, start);
}

// The cursor stands on the "!" after a sheet name.
Parsed finish_sheet_prefix(ParserState& s, std::string_view name) {
  if (!s.cursor.take('!')) return std::unexpected(Fail::Recoverable);
  const std::optional<SheetId> sheet = s.resolver ? s.resolver->lookup_sheet(name) : std::nullopt;
  auto inner = parse_after_sheet(s, sheet);
  if (!inner) return inner;
  if (sheet) return make_node(node::SheetRef{*sheet, std::move(*inner)});
  return make_node(node::UnresolvedSheetRef{std::string(name), std::move(*inner)});
}

// The end of the bracket part that starts at `open`, or none.
std::optional<std::size_t> matching_bracket_end(std::string_view text, std::size_t open) {
  std::size_t levels = 0;
  bool quoted = false;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\'') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (ch == '[') {
      if (++levels > max_bracket_levels) return std::nullopt;
    } else if (ch == ']') {
      if (--levels == 0) return i + 1;
    }
  }
  return std::nullopt;
}

std::size_t sheet_name_run(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && is_identifier_char(text[end])) ++end;
  return end;
}

// Booleans, column ranges, cells and ranges, calls and plain names.
Parsed parse_plain_name(ParserState& s) {
  Cursor& c = s.cursor;
  const std::size_t start = c.pos;
  const char first = c.peek();
  if (first == 'T' || first == 't' || first == 'F' || first == 'f') {
    if (const auto b = lex_boolean(c)) return make_node(node::Boolean{*b});
  }
  // A column range needs ":" right after the first letters.
  std::size_t letters_end = start;
  while (letters_end < c.text.size() && is_letter(c.text[letters_end])) ++letters_end;
  if (letters_end < c.text.size() && c.text[letters_end] == ':') {
    if (auto columns = parse_column_range(s, std::nullopt)) return columns;
  }
  const auto cell = parse_cell_address(c);
  if (cell && !followed_by_identifier_char(c)) return parse_cell_or_range(s, *cell, std::nullopt);
  if (!cell) {
    auto call = parse_function_call(s);
    if (call) return call;
    if (call.error() == Fail::Stop) return backtrack(c, start);
  }
  c.pos = start;
  const auto name = lex_identifier(c);
  if (!name || followed_by_call(c)) return backtrack(c, start);
  return make_node(node::Identifier{std::string(*name)});
}

}  // namespace

void absorb_deleted_reference(Cursor& c) {
  const auto skip_ref_literals = [&] {
    while (c.take_exact("#REF!")) {
    }
  };
  const auto cell_shape = [&] {
    const std::size_t start = c.pos;
    c.take('$');
    lex_letters(c);
    c.take('$');
    lex_digits(c);
    return c.pos != start;
  };
  skip_ref_literals();
  cell_shape();
  while (c.peek() == ':' && !c.at_end()) {
    const std::size_t colon = c.pos++;
    if (c.take_exact("#REF!")) {
      skip_ref_literals();
      cell_shape();
    } else if (!cell_shape()) {
      c.pos = colon;
      return;
    }
  }
}

Parsed parse_row_range(ParserState& s, std::optional<SheetId> sheet) {
  Cursor& c = s.cursor;
  const std::size_t start = c.pos;
  const auto row = [&](bool& absolute) -> std::optional<std::uint32_t> {
    absolute = c.take('$');
    return scan_row(c.text, c.pos);
  };
  bool abs_start = false;
  bool abs_end = false;
  const auto first = row(abs_start);
  if (!first || !c.take(':')) return backtrack(c, start);
  const auto second = row(abs_end);
  if (!second) return backtrack(c, start);
  return make_node(RangeRef{make_target(s, sheet, *first, 0),
                            make_target(s, sheet, *second, sheet_cols - 1),
                            {abs_start, false},
                            {abs_end, false},
                            RangeType::RowRange});
}

Parsed parse_dollar_operand(ParserState& s) {
  if (auto rows = parse_row_range(s, std::nullopt)) return rows;
  return parse_reference(s, std::nullopt);
}

Parsed parse_quoted_sheet_operand(ParserState& s) {
  Cursor& c = s.cursor;
  const std::size_t start = c.pos;
  auto name = lex_quoted(c, '\'');
  if (!name) return backtrack(c, start);
  std::string_view sheet_name = *name;
  if (sheet_name.starts_with('[')) {
    const std::size_t close = sheet_name.find(']');
    if (close != std::string_view::npos) sheet_name.remove_prefix(close + 1);
  }
  auto result = finish_sheet_prefix(s, sheet_name);
  if (!result) return backtrack(c, start);
  return result;
}

Parsed parse_bracketed_sheet_operand(ParserState& s) {
  Cursor& c = s.cursor;
  const std::size_t start = c.pos;
  const std::size_t close = c.text.find(']', c.pos);
  if (close == std::string_view::npos) return backtrack(c, start);
  c.pos = close + 1;
  std::string name;
  if (c.peek() == '\'') {
    auto quoted = lex_quoted(c, '\'');
    if (!quoted) return backtrack(c, start);
    name = std::move(*quoted);
  } else {
    const std::size_t end = sheet_name_run(c.text, c.pos);
    if (end == c.pos) return backtrack(c, start);
    name = std::string(c.text.substr(c.pos, end - c.pos));
    c.pos = end;
  }
  auto result = finish_sheet_prefix(s, name);
  if (!result) return backtrack(c, start);
  return result;
}

Parsed parse_name_operand(ParserState& s) {
  Cursor& c = s.cursor;
  const std::string_view text = c.text;
  const std::size_t start = c.pos;
  std::size_t end = start;
  while (end < text.size() && is_name_continuation(text[end])) ++end;
  const char stop = end < text.size() ? text[end] : '\0';

  if (stop == '!' && sheet_name_run(text, start) == end) {
    c.pos = end;
    if (auto prefixed = finish_sheet_prefix(s, text.substr(start, end - start))) return prefixed;
    c.pos = start;
  } else if (stop == '(') {
    auto call = parse_named_call(s, end);
    if (call) return call;
    return backtrack(c, start);
  } else if (stop == '[') {
    if (const auto close = matching_bracket_end(text, end)) {
      if (auto table = parse_structured_ref(text.substr(start, *close - start))) {
        c.pos = *close;
        return make_node(std::move(*table));
      }
    }
  }
  return parse_plain_name(s);
}

}  // namespace zem::parser::detail
