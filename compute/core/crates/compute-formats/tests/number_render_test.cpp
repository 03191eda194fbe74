#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "compute/core/crates/compute-formats/src/number_render.hpp"

namespace zem::formats {
namespace {

struct Case {
  const char* code;
  double value;
  const char* text;
};

void expect_texts(std::initializer_list<Case> cases, const LocaleInfo& culture = english_date_names()) {
  for (const Case& c : cases) {
    EXPECT_EQ(render_number_format(c.value, c.code, culture).text, c.text) << c.code << " with " << c.value;
  }
}

TEST(NumberRender, DigitPlaceholders) {
  expect_texts({
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 0, "0"},
      {"#", 0, ""},
      {"#.##", 0, "."},
      {"#.##", 5, "5."},
      {"00000", 123, "00123"},
      {"?.?", 0.5, " .5"},
      {"0.0?", 1.5, "1.50"},
      {"0.0#", 1.5, "1.5"},
      {".00", 0.5, "0.50"},
      {"??0", 5, "  5"},
      {"#,###", 1234567, "1,234,567"},
      {"0", 12345, "12345"},
      {"0.0.0", 1.25, "1.25.25"},
      {"#,##0.00", 18446744073709551616.0, "18,446,744,073,709,551,616.00"},
  });
}

TEST(NumberRender, RoundsHalvesAwayFromZeroAfterCuttingNoise) {
  expect_texts({
      {"0.00", -0.001, "0.00"},
      {"0.00", -1.5, "-1.50"},
      {"0.0", 0.05, "0.1"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0.00", 1.005, "1.01"},
      {"0.00", 0.1 + 0.2, "0.30"},
  });
}

TEST(NumberRender, SignSections) {
  expect_texts({
      {"0.00;(0.00)", -1.5, "(1.50)"},
      {"0;-0;\"zero\"", 0, "zero"},
      {"0;-0;\"zero\"", 7, "7"},
      {"0;-0;\"zero\";@", 0, "zero"},
      {"0;-0;\"zero\";\"text\"", -3, "-3"},
      {"0;", -5, ""},
      {"\"zero\"", 12, "zero"},
      {"$#,##0", -1234, "-$1,234"},
  });
  expect_texts({{"0;-0;0", std::numeric_limits<double>::quiet_NaN(), "#NUM!"}});
}

TEST(NumberRender, ConditionsChooseTheFirstMatchingSection) {
  const char* three = "[>=100]\"big\";[<0]\"neg\";0";
  const char* two = "[=1]\"one\";0";
  expect_texts({
      {three, 150, "big"},
      {three, -5, "neg"},
      {three, 5, "5"},
      {two, 1, "one"},
      {two, 2, "2"},
      {"[<>0]\"nonzero\";\"zero\"", 0, "zero"},
      {"[<= 10 ]\"small\";\"large\"", 10, "small"},
      {"[ <= 10 ]\"small\"", 10, "[ <= 10 ]small"},
      {"[>abc]\"x\";\"fallback\"", 5, "fallback"},
      {"[>5]\"gt\";[<1]\"lt\"", 3, "lt"},
      {"[>inf]\"x\";\"y\"", 1, "y"},
  });
}

TEST(NumberRender, ColoursOfTheChosenSection) {
  const struct {
    const char* code;
    double value;
    const char* text;
    FormatColor colour;
    std::uint8_t index;
  } cases[] = {
      {"[Red]0.00;[Blue]-0.00", -2, "-2.00", FormatColor::Blue, 0},
      {"[Red]0.00;[Blue]-0.00", 2, "2.00", FormatColor::Red, 0},
      {"[Color10]0", 1, "1", FormatColor::Indexed, 10},
      {"[Color57]0", 1, "1", FormatColor::None, 0},
      {"[Color0]0", 1, "1", FormatColor::None, 0},
      {"[green][>0]0", 1, "1", FormatColor::Green, 0},
      {"General", 1, "1", FormatColor::None, 0},
  };
  for (const auto& c : cases) {
    const FormattedValue shown = render_number_format(c.value, c.code, english_date_names());
    EXPECT_EQ(shown.text, c.text) << c.code;
    EXPECT_EQ(shown.colour, c.colour) << c.code;
    EXPECT_EQ(shown.colour_index, c.index) << c.code;
    EXPECT_FALSE(shown.error);
  }
}

TEST(NumberRender, PercentAndScalingCommas) {
  expect_texts({
      {"0%", 0.125, "13%"},
      {"0.0%", -0.5, "-50.0%"},
      {"#,##0,", 1234567, "1,235"},
      {"0.0,,", 123456789, "123.5"},
      {"0,\"K\"", 1500, "2K"},
      {"\"100%\"", 3, "100%"},
  });
}

TEST(NumberRender, Scientific) {
  expect_texts({
      {"0.0E+00", 12345, "1.2E+04"},
      {"0.00E+00", 0.000123, "1.23E-04"},
      {"0E-0", 5, "5E0"},
      {"0.0E+00", 9.96, "1.0E+01"},
      {"0.00E+00;(0.00E+00)", -5, "-5.00E+00"},
      {"0.00E+00", 0, "0.00E+00"},
      {"##0.0E+0", 1e300, "1.0E+300"},
      {"0.0E+00\" units\"", 2, "2.0E+00"},
      {"0.00E+00", 5e-324, "4.94E-324"},
      {"0", 1e25, "1E25"},
  });
}

TEST(NumberRender, LiteralTextAndSpacing) {
  expect_texts({
      {"\"Total: \"@", 5, "Total: 5"},
      {"@", 1234.5, "1234.5"},
      {"General\" kg\"", 5, "5"},
      {"0\" kg\"", 5, "5 kg"},
      {"\\$0", 5, "$5"},
      {"0_)", 5, "5 "},
      {"_(0_)", 5, " 5 "},
      {"*-0", 5, "5"},
      {"*x\"a\"", 5, "a"},
      {"%\"x\"_-", 5, "%x "},
      {"[$\u20ac-407] #,##0.00", 1234.5, "\u20ac 1,234.50"},
      {"0 \"[\"@\"]\"", 7, "7 [7]"},
  });
}

// No code is refused: an unfinished construct runs to the end of its section,
// and a bracket that names nothing stays text.
TEST(NumberRender, MalformedCodesHaveDefinedTexts) {
  expect_texts({
      {"0\"abc", 5, "5abc"},
      {"\"", 5, ""},
      {"[Red0", 5, "[Red0]"},
      {"[Red", 5, ""},
      {"[<5", 3, ""},
      {"[<5\"small\"", 3, ""},
      {"0\\", 5, "5"},
      {"0_", 5, "5"},
      {"0*", 5, "5"},
      {"[]0", 5, "[]5"},
      {";;;", 5, ""},
      {"[>=x]0;0", -2, "2"},
      {"0.0.", 1.25, "1.3.3"},
      {"E+", 5, "5E+00"},
      {"[$]0", 5, "5"},
  });
}

TEST(NumberRender, GeneralShowsAtMostFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {1e15, "1000000000000000"},
      {1e20, "100000000000000000000"},
      {1.5e-10, "0.00000000015"},
      {-7, "-7"},
      {0, "0"},
      {-0.0, "0"},
      {123456.7890123456, "123456.789012346"},
      {-2.5, "-2.5"},
      {1e15 + 0.5, "1000000000000001"},
      {999999999999999.9, "1000000000000000"},
      {123456789012345678.0, "123456789012345680"},
      {std::numeric_limits<double>::quiet_NaN(), "#NUM!"},
      {std::numeric_limits<double>::infinity(), "#NUM!"},
      {-std::numeric_limits<double>::infinity(), "#NUM!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(general_format(c.value), c.text) << c.value;
    EXPECT_EQ(render_number_format(c.value, "", english_date_names()).text, c.text);
  }
  EXPECT_EQ(general_format(1.7976931348623157e308).size(), 309u);
  EXPECT_EQ(general_format(5e-324).substr(0, 6), "0.0000");
}

TEST(NumberRender, CultureSeparators) {
  const struct {
    const char* culture;
    const char* text;
  } cases[] = {
      {"en-US", "-1,234,567.89"}, {"en-GB", "-1,234,567.89"},        {"de-DE", "-1.234.567,89"},
      {"fr-FR", "-1\u00a0234\u00a0567,89"}, {"es-ES", "-1.234.567,89"}, {"it-IT", "-1.234.567,89"},
      {"pt-BR", "-1.234.567,89"}, {"ja-JP", "-1,234,567.89"},        {"zh-CN", "-1,234,567.89"},
      {"ko-KR", "-1,234,567.89"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(render_number_format(-1234567.891, "#,##0.00", locale_date_names(c.culture)).text, c.text) << c.culture;
  }
  EXPECT_EQ(render_number_format(1.25, "0.0E+00", locale_date_names("de-DE")).text, "1,3E+00");
  EXPECT_EQ(render_number_format(0.5, "0%", locale_date_names("de-DE")).text, "50%");
}

TEST(NumberRender, VeryWideSectionsHaveExactDigits) {
  const std::string twenty_five = "0." + std::string(25, '0');
  EXPECT_EQ(render_number_format(1.5, twenty_five, english_date_names()).text, "1.5" + std::string(24, '0'));
  EXPECT_EQ(render_number_format(0.25, "0." + std::string(400, '#'), english_date_names()).text, "0.25");
  EXPECT_EQ(render_number_format(7, std::string(300, '0'), english_date_names()).text, std::string(299, '0') + "7");
}

}  // namespace
}  // namespace zem::formats
