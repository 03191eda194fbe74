#include <gtest/gtest.h>

#include "compute/core/crates/compute-formats/src/value_display.hpp"

namespace zem::formats {
namespace {

using value::CellErrorKind;
using value::CellValue;

TEST(ValueDisplay, EachKindOfValue) {
  const struct {
    CellValue value;
    const char* code;
    FormattedValue shown;
  } cases[] = {
      {CellValue::boolean(true), "0.00", {"TRUE", FormatColor::None, 0, false}},
      {CellValue::boolean(false), "[Red]@", {"FALSE", FormatColor::None, 0, false}},
      {CellValue::error(CellErrorKind::Div0, "why"), "0", {"#DIV/0!", FormatColor::None, 0, true}},
      {CellValue::error(CellErrorKind::Circ), "", {"#REF!", FormatColor::None, 0, true}},
      {CellValue::error(CellErrorKind::GettingData), "", {"#GETTING_DATA", FormatColor::None, 0, true}},
      {CellValue::null(), "0.00", {"", FormatColor::None, 0, false}},
      {CellValue::column({CellValue::number(1)}), "0", {"{...}", FormatColor::None, 0, false}},
      {CellValue::number(1234.5), "#,##0.00", {"1,234.50", FormatColor::None, 0, false}},
      {CellValue::number(-1), "0;[Red]0", {"1", FormatColor::Red, 0, false}},
      {CellValue::text("abc"), "[Red]@", {"abc", FormatColor::None, 0, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(format_value(c.value, c.code, english_date_names()), c.shown) << c.code;
}

TEST(ValueDisplay, TextUnderACode) {
  const struct {
    const char* code;
    const char* text;
  } cases[] = {
      {"@", "abc"},
      {"\"Name: \"@", "Name: abc"},
      {"0.00", "abc"},
      {"0;@", "abc"},
      {"0;0;0;@\"!\"", "abc!"},
      {"0;0;0;\"x\"", "x"},
      {"", "abc"},
      {"General", "abc"},
      {"@_)*-", "abc "},
      {"0;0;0;@;@", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_text_value("abc", c.code), c.text) << c.code;
}

TEST(ValueDisplay, EnglishNumbersForTheTextFunction) {
  EXPECT_EQ(format_number_en_us("mmmm", 45000), "March");
  EXPECT_EQ(format_number_en_us("0.00", 3.14159), "3.14");
  EXPECT_EQ(format_number_en_us("[Red]0", 5), "5");
}

TEST(ValueDisplay, GroupsThousandsWithCommas) {
  const struct {
    const char* digits;
    const char* grouped;
  } cases[] = {{"1234567", "1,234,567"}, {"1234", "1,234"}, {"123", "123"}, {"", ""}, {"abcd", "a,bcd"},
               {"\u00e9\u00e9\u00e9\u00e9", "\u00e9,\u00e9\u00e9\u00e9"}};
  for (const auto& c : cases) EXPECT_EQ(group_thousands(c.digits), c.grouped) << c.digits;
}

TEST(ValueDisplay, AppendingReusesTheCallersText) {
  const ParsedFormat format = parse_format_code("#,##0.00;[Red]-#,##0.00");
  std::string out = "x";
  const DisplayLook look = append_formatted_value(out, CellValue::number(-2), format, english_date_names());
  EXPECT_EQ(out, "x-2.00");
  EXPECT_EQ(look.colour.colour, FormatColor::Red);
  EXPECT_FALSE(look.error);
}

}  // namespace
}  // namespace zem::formats
