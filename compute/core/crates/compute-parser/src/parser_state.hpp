#pragma once

#include <cstdint>
#include <expected>
#include <optional>

#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/compute-parser/src/lexer.hpp"
#include "compute/core/crates/compute-parser/src/parse_error.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"

// What the parsing routines share; internal to the parser.
namespace zem::parser::detail {

// Recoverable: this reading did not match, try another at the same place.
// Stop: no further alternatives.
enum class Fail : std::uint8_t { Recoverable, Stop };
using Parsed = std::expected<NodePtr, Fail>;

struct ParserState {
  Cursor cursor;
  const SheetResolver* resolver = nullptr;
  std::optional<FormulaParseError> pending_error;
  std::uint32_t depth = 0;
  bool depth_exceeded = false;

  // Records an error that replaces whatever was pending.
  void replace_error(FormulaParseError::Kind kind, std::uint64_t number = 0) {
    pending_error = FormulaParseError{kind, number, {}};
  }
  void record_if_none(FormulaParseError::Kind kind) {
    if (!pending_error) pending_error = FormulaParseError{kind, 0, {}};
  }
};

Parsed parse_expression(ParserState& s, int min_power);
Parsed parse_operand(ParserState& s);
// Entered just after "("; the ")" is left for the caller.
std::expected<NodeList, Fail> parse_arguments(ParserState& s);
Parsed parse_function_call(ParserState& s);
// A call whose name is known to run from the cursor to `open`, its "(".
Parsed parse_named_call(ParserState& s, std::size_t open);

// References and name-led operands.
Parsed parse_name_operand(ParserState& s);
Parsed parse_dollar_operand(ParserState& s);
Parsed parse_row_range(ParserState& s, std::optional<SheetId> sheet);
Parsed parse_quoted_sheet_operand(ParserState& s);
Parsed parse_bracketed_sheet_operand(ParserState& s);
void absorb_deleted_reference(Cursor& c);

}  // namespace zem::parser::detail
