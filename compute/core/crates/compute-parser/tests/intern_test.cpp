#include <gtest/gtest.h>

#include "compute/core/crates/compute-parser/src/intern.hpp"
#include "compute/core/crates/compute-parser/src/parse_error.hpp"

namespace zem::parser {
namespace {

TEST(Interner, SharesTableNamesAndCopiesOthersInUpperCase) {
  const struct {
    const char* name;
    const char* text;
    bool shared;
  } cases[] = {{"sum", "SUM", true},          {"Sum", "SUM", true},       {"error.type", "ERROR.TYPE", true},
               {"abs", "ABS", true},          {"year", "YEAR", true},     {"myfunc", "MYFUNC", false},
               {"su", "SU", false},           {"summ", "SUMM", false},    {"stra\xC3\x9F" "e", "STRASSE", false},
               {"s\xC3\xBCm", "S\xC3\x9CM", false}, {"", "", false}};
  for (const auto& c : cases) {
    const InternedName name = intern_name(c.name);
    EXPECT_EQ(name.text(), c.text) << c.name;
    EXPECT_EQ(name.is_shared(), c.shared) << c.name;
  }
  EXPECT_EQ(intern_name("if").text().data(), intern_name("IF").text().data());
  EXPECT_EQ(intern_name("myfunc"), intern_name("MYFUNC"));
}

TEST(ParseErrorText, EveryKindDisplaysItsFixedText) {
  using K = FormulaParseError::Kind;
  const struct {
    FormulaParseError error;
    const char* text;
  } cases[] = {
      {{K::EmptyFormula}, "formula is empty"},
      {{K::NestingTooDeep}, "maximum nesting depth exceeded"},
      {{K::TrailingInput}, "unexpected trailing input"},
      {{K::UnclosedParen, 3}, "expected ')' to close '(' at position 3"},
      {{K::UnclosedBrace, 7}, "expected '}' to close '{' at position 7"},
      {{K::ExpectedExpression}, "expected an expression"},
      {{K::ExpectedArgument}, "expected a function argument"},
      {{K::ExpectedOperand}, "expected an operand after operator"},
      {{K::TooManyArguments}, "too many arguments (limit is 4096)"},
      {{K::UnclosedArray}, "expected '}' to close array literal"},
      {{K::ExpectedCloseParen}, "expected ')' to close parenthesis"},
      {{K::InvalidCellReference}, "invalid cell reference"},
      {{K::RowOutOfRange, 1048577}, "row 1048577 exceeds maximum (1048576)"},
      {{K::ColumnOutOfRange, 16384}, "column 16384 exceeds maximum (16384)"},
      {{K::UnknownSheet, 0, "Q1"}, "unknown sheet name 'Q1'"},
      {{K::MalformedStructuredRef, 0, "empty input"}, "malformed structured reference: empty input"},
      {{K::MalformedString}, "malformed string literal"},
      {{K::MalformedNumber}, "malformed numeric literal"},
      {{K::MalformedArray}, "malformed array literal"},
      {{K::UnexpectedToken}, "unexpected token"},
      {{K::InvalidReference}, "invalid reference"},
  };
  for (const auto& c : cases) EXPECT_EQ(formula_parse_error_text(c.error), c.text);
}

}  // namespace
}  // namespace zem::parser
