#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/core/crates/compute-formats/src/format_code.hpp"

namespace zem::formats {
namespace {

using K = TokenKind;

FormatToken tok(TokenKind kind, std::string text = {}) { return FormatToken{kind, false, std::move(text)}; }
FormatToken exponent(bool plus) { return FormatToken{K::Exponent, plus, {}}; }

const FormatSection& only_section(const ParsedFormat& format) {
  EXPECT_EQ(format.sections.size(), 1u);
  return format.sections.front();
}

TEST(FormatCode, SplitsSectionsAtSemicolonsOutsideQuotesAndEscapes) {
  const struct {
    const char* code;
    std::size_t sections;
  } cases[] = {{"", 1},        {"0;", 2},          {";;", 3},         {"0;-0;\"zero\";@", 4},
               {"\"a;b\"", 1}, {"0\\;0", 1},       {"[<0;0]", 2},     {"\"open;", 1}};
  for (const auto& c : cases) EXPECT_EQ(parse_format_code(c.code).sections.size(), c.sections) << c.code;
  EXPECT_TRUE(parse_format_code("").sections[0].tokens.empty());
  EXPECT_TRUE(parse_format_code("0;").sections[1].tokens.empty());
}

TEST(FormatCode, TokenisesEachConstruct) {
  const struct {
    const char* code;
    std::vector<FormatToken> tokens;
  } cases[] = {
      {"h:mm", {tok(K::Hour1), tok(K::Literal, ":"), tok(K::Minute2)}},
      {"mm:ss", {tok(K::Minute2), tok(K::Literal, ":"), tok(K::Second2)}},
      {"yyyy-mm-dd", {tok(K::Year4), tok(K::Literal, "-"), tok(K::Month2), tok(K::Literal, "-"), tok(K::Day2)}},
      {"[h]:mm:ss",
       {tok(K::ElapsedHours), tok(K::Literal, ":"), tok(K::Minute2), tok(K::Literal, ":"), tok(K::Second2)}},
      {"m/d/yyyy", {tok(K::Month1), tok(K::Literal, "/"), tok(K::Day1), tok(K::Literal, "/"), tok(K::Year4)}},
      {"# ?/?",
       {tok(K::DigitOptional), tok(K::Literal, " "), tok(K::DigitSpace), tok(K::FractionSlash), tok(K::DigitSpace)}},
      {"# ?/4",
       {tok(K::DigitOptional), tok(K::Literal, " "), tok(K::DigitSpace), tok(K::Literal, "/"), tok(K::Literal, "4")}},
      {"0.0E+00",
       {tok(K::DigitZero), tok(K::DecimalPoint), tok(K::DigitZero), exponent(true), tok(K::DigitZero),
        tok(K::DigitZero)}},
      {"0E5", {tok(K::DigitZero), tok(K::Literal, "E"), tok(K::Literal, "5")}},
      {"0e-0", {tok(K::DigitZero), exponent(false), tok(K::DigitZero)}},
      {"hh:mm:ss.00",
       {tok(K::Hour2), tok(K::Literal, ":"), tok(K::Minute2), tok(K::Literal, ":"), tok(K::Second2),
        tok(K::Literal, "."), tok(K::DigitZero), tok(K::DigitZero)}},
      {"[hhh][abc][]", {tok(K::Literal, "[hhh]"), tok(K::Literal, "[abc]"), tok(K::Literal, "[]")}},
      {"[$\u20ac-407][$USD][$-409]", {tok(K::Literal, "\u20ac"), tok(K::Literal, "USD")}},
      {"[Red][<0]0.0", {tok(K::ColorName, "Red"), tok(K::Condition, "<0"), tok(K::DigitZero), tok(K::DecimalPoint),
                        tok(K::DigitZero)}},
      {"[m]:[ss][MM]", {tok(K::ElapsedMinutes), tok(K::Literal, ":"), tok(K::ElapsedSeconds), tok(K::ElapsedMinutes)}},
      {"\"General\"", {tok(K::Literal, "General")}},
      {"\"general\"", {tok(K::Literal, "general")}},
      {"xgeneral", {tok(K::Literal, "x"), tok(K::Literal, "General")}},
      {"AM/PM am/pm a/P A", {tok(K::AmPm, "AM/PM"), tok(K::Literal, " "), tok(K::AmPm, "am/pm"),
                             tok(K::Literal, " "), tok(K::AmPm, "a/P"), tok(K::Literal, " "), tok(K::Literal, "A")}},
      {"\"\"0\"", {tok(K::DigitZero)}},
      {"\"open", {tok(K::Literal, "open")}},
      {"*-0_)\\", {tok(K::Fill, "-"), tok(K::DigitZero), tok(K::Skip, ")")}},
      {"\\\u00e9*\u20ac", {tok(K::Literal, "\u00e9"), tok(K::Fill, "\u20ac")}},
      {"dDdd MMMMMM yyy Ss",
       {tok(K::DayNameLong), tok(K::Literal, " "), tok(K::MonthInitial), tok(K::Literal, " "), tok(K::Year2),
        tok(K::Literal, " "), tok(K::Second2)}},
      {"mmm mmmm", {tok(K::MonthNameShort), tok(K::Literal, " "), tok(K::MonthNameLong)}},
      {"h \"x\" m", {tok(K::Hour1), tok(K::Literal, " "), tok(K::Literal, "x"), tok(K::Literal, " "), tok(K::Minute1)}},
      {"0.m", {tok(K::DigitZero), tok(K::Literal, "."), tok(K::Month1)}},
      {"[\u00df]", {tok(K::ElapsedSeconds)}},
  };
  for (const auto& c : cases) EXPECT_EQ(only_section(parse_format_code(c.code)).tokens, c.tokens) << c.code;
}

TEST(FormatCode, CountsAndFlags) {
  const struct {
    const char* code;
    std::size_t integer_digits, decimal_digits;
    std::uint32_t scale_commas;
    bool thousands, has_digits, text_section, has_date_time;
  } cases[] = {
      {"#,##0,,", 4, 0, 2, true, true, false, false},   {"0,", 1, 0, 1, false, true, false, false},
      {",##0", 3, 0, 0, false, true, false, false},      {"0.0E+00", 1, 1, 0, false, true, false, false},
      {"0.0.0", 1, 2, 0, false, true, false, false},     {"\"x\"@", 0, 0, 0, false, false, true, false},
      {"0@", 1, 0, 0, false, true, false, false},        {"hh:mm:ss.00", 2, 0, 0, false, true, false, true},
      {"#,##0.00", 4, 2, 0, true, true, false, false},   {"\"abc\"", 0, 0, 0, false, false, false, false},
  };
  for (const auto& c : cases) {
    const ParsedFormat format = parse_format_code(c.code);
    const FormatSection& s = only_section(format);
    EXPECT_EQ(s.integer_digits, c.integer_digits) << c.code;
    EXPECT_EQ(s.decimal_digits, c.decimal_digits) << c.code;
    EXPECT_EQ(s.scale_commas, c.scale_commas) << c.code;
    EXPECT_EQ(s.thousands, c.thousands) << c.code;
    EXPECT_EQ(s.has_digits, c.has_digits) << c.code;
    EXPECT_EQ(s.text_section, c.text_section) << c.code;
    EXPECT_EQ(s.has_date_time, c.has_date_time) << c.code;
  }
}

TEST(FormatCode, ColourIsTheFirstColourTextAsWritten) {
  EXPECT_EQ(only_section(parse_format_code("[Red][<0]0.0")).colour, "Red");
  EXPECT_EQ(only_section(parse_format_code("[color10]0")).colour, "color10");
  EXPECT_EQ(only_section(parse_format_code("[Color]0")).colour, "Color");
  EXPECT_EQ(only_section(parse_format_code("[Blue][Red]0")).colour, "Blue");
  EXPECT_EQ(only_section(parse_format_code("0")).colour, std::nullopt);
}

TEST(FormatCode, ResolvesColourNames) {
  const struct {
    const char* text;
    SectionColour colour;
  } cases[] = {{"red", {FormatColor::Red, 0}},         {"MAGENTA", {FormatColor::Magenta, 0}},
               {"Color10", {FormatColor::Indexed, 10}}, {"color+56", {FormatColor::Indexed, 56}},
               {"Color57", {}},                         {"Color0", {}},
               {"Color", {}},                           {"Color-1", {}},
               {"Color300", {}},                        {"Purple", {}}};
  for (const auto& c : cases) EXPECT_EQ(resolve_colour(c.text), c.colour) << c.text;
}

TEST(FormatCode, GeneralCodes) {
  for (const char* code : {"", "General", "GENERAL", "general"}) EXPECT_TRUE(parse_format_code(code).general) << code;
  for (const char* code : {"General;@", "generals", "0"}) EXPECT_FALSE(parse_format_code(code).general) << code;
  const ParsedFormat two = parse_format_code("general;0");
  ASSERT_EQ(two.sections.size(), 2u);
  EXPECT_EQ(two.sections[0].tokens, std::vector{tok(K::Literal, "General")});
}

}  // namespace
}  // namespace zem::formats
