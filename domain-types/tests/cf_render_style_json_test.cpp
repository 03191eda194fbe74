#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/cf_render_style_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

TEST(HexColorText, ParsedColoursAreWrittenLowercaseWithAlphaOnlyWhenNotOpaque) {
  struct Case {
    const char* text;
    const char* result;  // written form, or the error text
  } cases[] = {
      {"#F00", "#ff0000"},
      {"f00", "#ff0000"},
      {"#00FF7f", "#00ff7f"},
      {"80FF0000", "#80ff0000"},
      {"FFFF0000", "#ff0000"},
      {"#GGG", "invalid hex character in color string"},
      {"#1234", "invalid hex color length: expected 3, 6, or 8 hex digits, got 4"},
      {"", "invalid hex color length: expected 3, 6, or 8 hex digits, got 0"},
      {"#", "invalid hex color length: expected 3, 6, or 8 hex digits, got 0"},
      {"##123", "invalid hex color length: expected 3, 6, or 8 hex digits, got 4"},
      {"red", "invalid hex character in color string"},
  };
  for (const auto& c : cases) {
    auto color = value::parse_hex_color(c.text);
    EXPECT_EQ(color ? hex_color_text(*color) : color.error().display_text(), c.result) << c.text;
  }
  EXPECT_EQ(value::parse_hex_color("80FF0000").value(), (HexColor{255, 0, 0, 128}));
}

TEST(CfRenderStyleJson, ReadsAndWritesBack) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"{}", "{}"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]", "{}"},
      {R"({"fontColor": "#F00", "color": "skipped", "bold": true, "underlineType": {"double": null}})",
       R"({"fontColor":"#ff0000","bold":true,"underlineType":"double"})"},
      {R"({"numberFormat": "0%", "borderRightStyle": "slantDashDot", "borderStyle": {"thin": null}, "backgroundColor": "80FF0000"})",
       R"({"backgroundColor":"#80ff0000","borderStyle":"thin","borderRightStyle":"slantDashDot","numberFormat":"0%"})"},
      {R"({"bold": null, "italic": false})", R"({"italic":false})"},
  };
  for (const auto& c : cases) {
    auto read = from_json_str<CfRenderStyle>(c.text);
    ASSERT_TRUE(read.has_value()) << c.text << ": " << read.error().display();
    EXPECT_EQ(to_json_text(*read).value(), c.written) << c.text;
    EXPECT_EQ(from_json_str<CfRenderStyle>(c.written).value(), *read);
    EXPECT_EQ(json::from_content<CfRenderStyle>(json::parse_json_content(c.text).value()).value(), *read);
  }
}

TEST(CfRenderStyleJson, RefusesNonColoursWrongCaseAndBadShapes) {
  const std::string underline_list = "one of `none`, `single`, `double`, `singleAccounting`, `doubleAccounting`";
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"fontColor": "#GGG"})", "invalid color: #GGG: invalid hex character in color string at line 1 column 20"},
      {R"({"fontColor": "red"})", "invalid color: red: invalid hex character in color string at line 1 column 19"},
      {R"({"bold": true, "borderColor": "#1234"})",
       "invalid color: #1234: invalid hex color length: expected 3, 6, or 8 hex digits, got 4 at line 1 column 37"},
      {R"({"backgroundColor": ""})",
       "invalid color: : invalid hex color length: expected 3, 6, or 8 hex digits, got 0 at line 1 column 22"},
      {R"({"fontColor": 16711680})", "invalid type: integer `16711680`, expected a string at line 1 column 22"},
      {R"({"underlineType": "Single"})", "unknown variant `Single`, expected " + underline_list + " at line 1 column 26"},
      {R"({"underlineType": {"double": 1}})", "invalid type: integer `1`, expected unit at line 1 column 30"},
      {R"({"borderStyle": "THIN"})",
       "unknown variant `THIN`, expected one of `none`, `thin`, `medium`, `thick`, `dashed`, `dotted`, `double`, "
       "`hair`, `mediumDashed`, `dashDot`, `mediumDashDot`, `dashDotDot`, `mediumDashDotDot`, `slantDashDot` at line 1 "
       "column 22"},
      {R"({"fontColor": null, "fontColor": "#fff"})", "duplicate field `fontColor` at line 1 column 31"},
      {R"({"bold": "true"})", "invalid type: string \"true\", expected a boolean at line 1 column 15"},
      {"[]", "invalid length 0, expected struct CfRenderStyle with 17 elements at line 1 column 2"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "invalid length 16, expected struct CfRenderStyle with 17 elements at line 1 column 81"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "trailing characters at line 1 column 87"},
      {"true", "invalid type: boolean `true`, expected struct CfRenderStyle at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<CfRenderStyle>(c.text), c.message) << c.text;
  EXPECT_EQ(json::from_content<CfRenderStyle>(json::parse_json_content(R"({"fontColor":"#12"})").value())
                .error()
                .display(),
            "invalid color: #12: invalid hex color length: expected 3, 6, or 8 hex digits, got 2");
}

}  // namespace
}  // namespace zem::domain
