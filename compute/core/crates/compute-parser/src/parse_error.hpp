#pragma once

#include <cstdint>
#include <string>

namespace zem::parser {

// A failure of the formula language; its display text is fixed per kind.
struct FormulaParseError {
  enum class Kind : std::uint8_t {
    EmptyFormula,
    NestingTooDeep,
    TrailingInput,
    UnclosedParen,
    UnclosedBrace,
    ExpectedExpression,
    ExpectedArgument,
    ExpectedOperand,
    TooManyArguments,
    UnclosedArray,
    ExpectedCloseParen,
    InvalidCellReference,
    RowOutOfRange,
    ColumnOutOfRange,
    UnknownSheet,
    MalformedStructuredRef,
    MalformedString,
    MalformedNumber,
    MalformedArray,
    UnexpectedToken,
    InvalidReference,
  };

  Kind kind = Kind::UnexpectedToken;
  std::uint64_t number = 0;  // the position, row or column of the kinds that carry one
  std::string text;          // the sheet name or message of the kinds that carry one

  friend bool operator==(const FormulaParseError&, const FormulaParseError&) = default;
};

struct Span {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

struct FormulaParseFailure {
  FormulaParseError error;
  Span span;
};

void display_formula_parse_error(const FormulaParseError& error, std::string& out);
std::string formula_parse_error_text(const FormulaParseError& error);

}  // namespace zem::parser
