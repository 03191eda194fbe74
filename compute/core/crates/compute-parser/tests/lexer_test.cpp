#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-parser/src/lexer.hpp"

namespace zem::parser {
namespace {

TEST(Lexer, QuotedTextCollapsesDoubledQuotes) {
  const struct {
    const char* input;
    char quote;
    std::optional<std::string> content;
    std::size_t consumed;
  } cases[] = {{"\"a\"\"b\"", '"', "a\"b", 6},  {"\"\"", '"', "", 2},      {"\"abc", '"', std::nullopt, 0},
               {"'It''s'!A1", '\'', "It's", 7}, {"\"a\\n\"", '"', "a\\n", 5}, {"x\"\"", '"', std::nullopt, 0},
               {"\"a\"\"", '"', std::nullopt, 0}};
  for (const auto& c : cases) {
    Cursor cursor{c.input};
    EXPECT_EQ(lex_quoted(cursor, c.quote), c.content) << c.input;
    EXPECT_EQ(cursor.pos, c.consumed) << c.input;
  }
}

TEST(Lexer, NumbersTakeOnlyCompleteParts) {
  const struct {
    const char* input;
    double value;
    const char* rest;
  } cases[] = {{".5", 0.5, ""},   {"1E3", 1000, ""},  {"1e+3", 1000, ""},   {"1e-3", 0.001, ""},
               {"007", 7, ""},    {"1.", 1, "."},     {"1.e5", 1, ".e5"},   {"1e", 1, "e"},
               {"1e+", 1, "e+"},  {"12abc", 12, "abc"}, {"0.1%", 0.1, "%"}, {"1e-400", 0, ""},
               {"999999999999999", 999999999999999.0, ""},
               {"9007199254740993", 9007199254740992.0, ""},
               {"99999999999999999999", 1e20, ""}};
  for (const auto& c : cases) {
    Cursor cursor{c.input};
    EXPECT_EQ(lex_number(cursor), c.value) << c.input;
    EXPECT_EQ(cursor.rest(), c.rest) << c.input;
  }
  Cursor huge{"1e400"};
  EXPECT_EQ(lex_number(huge), INFINITY);
  for (const char* input : {".", "e5", "-1", ""}) {
    Cursor cursor{input};
    EXPECT_EQ(lex_number(cursor), std::nullopt) << input;
    EXPECT_EQ(cursor.pos, 0u);
  }
}

TEST(Lexer, BooleansErrorsAndNames) {
  for (const char* text : {"true", "TRUE", "True"}) {
    Cursor cursor{text};
    EXPECT_EQ(lex_boolean(cursor), true) << text;
  }
  for (const char* text : {"TRUE(", "TRUE1", "TRUE_", "TRUEX", "FALS"}) {
    Cursor cursor{text};
    EXPECT_EQ(lex_boolean(cursor), std::nullopt) << text;
    EXPECT_EQ(cursor.pos, 0u);
  }
  Cursor error{"#n/a+1"};
  EXPECT_EQ(lex_error_literal(error), value::CellErrorKind::Na);
  EXPECT_EQ(error.rest(), "+1");
  Cursor circ{"#CIRC"};
  EXPECT_EQ(lex_error_literal(circ), std::nullopt);
  Cursor name{"STDEV.S(1)"};
  EXPECT_EQ(lex_identifier(name), "STDEV.S");
  Cursor backslash{"\\x.1 "};
  EXPECT_EQ(lex_identifier(backslash), "\\x.1");
  Cursor digit{"1abc"};
  EXPECT_EQ(lex_identifier(digit), std::nullopt);
}

TEST(Lexer, OnlyAsciiBlanksAreSkipped) {
  Cursor cursor{" \t\r\n\xC2\xA0x"};
  skip_blanks(cursor);
  EXPECT_EQ(cursor.pos, 4u);
}

}  // namespace
}  // namespace zem::parser
