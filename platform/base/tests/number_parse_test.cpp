#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/src/number_parse.hpp"

namespace {

using zem::num::PlusSign;

TEST(NumberParse, FiniteParserTakesTheWholeTextOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1", 1.0},       {"+.5", 0.5},      {"1.", 1.0},           {"-2.5e3", -2500.0}, {"1E-2", 0.01},
      {"1e-400", 0.0},  {".", std::nullopt}, {"1e", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt},
      {"", std::nullopt}, {"1e400", std::nullopt}, {"inf", std::nullopt}, {"nan(1)", std::nullopt},
      {"0x10", std::nullopt}, {"--1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(zem::num::parse_finite(c.text), c.value) << c.text;
}

TEST(NumberParse, StandardParserAddsWordsAndInfiniteOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(zem::num::parse_standard("1e400"), inf);
  EXPECT_EQ(zem::num::parse_standard("-1e400"), -inf);
  EXPECT_EQ(zem::num::parse_standard("-InFinity"), -inf);
  EXPECT_EQ(zem::num::parse_standard("+INF"), inf);
  EXPECT_TRUE(std::isnan(*zem::num::parse_standard("NaN")));
  EXPECT_EQ(zem::num::parse_standard("nan(1)"), std::nullopt);
  EXPECT_EQ(zem::num::parse_standard("infinit"), std::nullopt);
}

TEST(NumberParse, ConversionSignsOverflowAndUnderflow) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(zem::num::decimal_to_double("0.000000000000000000001e310"), 1e289);
  EXPECT_EQ(zem::num::decimal_to_double("1000e-326"), 1e-323);
  EXPECT_EQ(zem::num::decimal_to_double("179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792"), inf);
  EXPECT_EQ(zem::num::decimal_to_double("-0.0001e-400"), -0.0);
  EXPECT_TRUE(std::signbit(zem::num::decimal_to_double("-0.0001e-400")));
  EXPECT_EQ(zem::num::decimal_to_double("-123.5e-1"), -12.35);
}

TEST(NumberParse, UnsignedDigitsWithOptionalPlus) {
  EXPECT_EQ(zem::num::parse_unsigned<std::uint32_t>("4294967295"), 4294967295u);
  EXPECT_EQ(zem::num::parse_unsigned<std::uint32_t>("4294967296"), std::nullopt);
  EXPECT_EQ(zem::num::parse_unsigned<std::uint32_t>("+7"), std::nullopt);
  EXPECT_EQ(zem::num::parse_unsigned<std::uint32_t>("+7", PlusSign::allowed), 7u);
  EXPECT_EQ(zem::num::parse_unsigned<std::uint32_t>("+", PlusSign::allowed), std::nullopt);
  EXPECT_EQ(zem::num::parse_unsigned<std::uint8_t>("-0"), std::nullopt);
  EXPECT_EQ(zem::num::parse_unsigned<std::uint8_t>("12a"), std::nullopt);
}

}  // namespace
