#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/cell_format_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

// Each text is read and written back compact.
TEST(CellFormatJson, ReadsAndWritesBackInDeclarationOrder) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"{}", "{}"},
      {R"({"bold": null})", "{}"},
      {R"({"italic": true, "bold": false, "fontFamily": "Arial"})", R"({"fontFamily":"Arial","bold":false,"italic":true})"},
      {R"({"Bold": true, "x": {"a": [1, {}]}, "y": [null], "z": 3})", "{}"},
      {R"({"fontSize": 11})", R"({"fontSize":11.0})"},
      {R"({"fontSize": 10.25})", R"({"fontSize":10.25})"},
      {R"({"fontSize": 12.3456})", R"({"fontSize":12.346})"},
      {R"({"fontSize": 999})", R"({"fontSize":999.0})"},
      {R"({"fontSize": 1000})", R"({"fontSize":1.0})"},
      {R"({"fontSize": 0.0004})", R"({"fontSize":0.0})"},
      {R"({"fontSize": 0.005})", R"({"fontSize":0.005})"},
      {R"({"fontSize": -5})", R"({"fontSize":0.0})"},
      {R"({"textRotation": -90, "fontColorTint": 1})", R"({"fontColorTint":1.0,"textRotation":-90})"},
      {R"({"quotePrefix": true, "numberFormat": "0.00\"x\"", "fontCharset": 4294967295})",
       R"({"fontCharset":4294967295,"numberFormat":"0.00\"x\"","quotePrefix":true})"},
      {R"({"borders": {"outline": true, "top": {"style": "thin"}}})",
       R"({"borders":{"top":{"style":"thin"},"outline":true}})"},
      {R"({"gradientFill": {"gradientType": "linear", "stops": []}, "borders": null})",
       R"({"gradientFill":{"gradientType":"linear","stops":[]}})"},
      {"[null,null,null,null,true,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,"
       "null,null,null,null,null,null,null,null,null,null,null,null,null]",
       R"({"bold":true})"},
  };
  for (const auto& c : cases) {
    auto read = from_json_str<CellFormat>(c.text);
    ASSERT_TRUE(read.has_value()) << c.text << ": " << read.error().display();
    EXPECT_EQ(to_json_text(*read).value(), c.written) << c.text;
    EXPECT_EQ(from_json_str<CellFormat>(c.written).value(), *read) << c.written;
  }
}

TEST(CellFormatJson, FontSizeIsHeldInThousandthsOfAPoint) {
  struct Case {
    const char* text;
    std::uint32_t held;
  } cases[] = {{"11", 11000}, {"12.3456", 12346}, {"999", 999000}, {"1000", 1000}, {"0.0004", 0}, {"0.005", 5},
               {"-5", 0},     {"4294967296", 4294967295u}, {"0.0005", 1}};
  for (const auto& c : cases) {
    auto read = from_json_str<CellFormat>(std::string(R"({"fontSize":)") + c.text + "}");
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(read->fontSize, c.held) << c.text;
  }
  // Sizes of 1000 points and more cannot travel: they read back as thousandths.
  CellFormat largest;
  largest.fontSize = 4294967295u;
  EXPECT_EQ(to_json_text(largest).value(), R"({"fontSize":4294967.295})");
  EXPECT_EQ(from_json_str<CellFormat>(R"({"fontSize":4294967.295})").value().fontSize, 4294967u);
}

TEST(CellFormatJson, ReadsTheSameFromAValueTreeAndBufferedContent) {
  const std::string text =
      R"({"fontSize": 11, "bold": true, "indent": 2, "borders": [null, null, null, null, null, true, null, null, null, null],)"
      R"( "gradientFill": ["linear", 45, null, [[0, "#FFFFFF"]]]})";
  auto from_text = from_json_str<CellFormat>(text);
  ASSERT_TRUE(from_text.has_value()) << from_text.error().display();
  EXPECT_EQ(json::from_json_value<CellFormat>(json::parse_json_value(text).value()).value(), *from_text);
  EXPECT_EQ(json::from_content<CellFormat>(json::parse_json_content(text).value()).value(), *from_text);
  EXPECT_EQ(json::from_json_value<CellFormat>(json::to_json_value(*from_text).value()).value(), *from_text);
}

TEST(CellFormatJson, RefusesWithTheReadersMessages) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"bold": null, "bold": true})", "duplicate field `bold` at line 1 column 21"},
      {R"({"indent": 2.0})", "invalid type: floating point `2.0`, expected u32 at line 1 column 14"},
      {R"({"indent": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 13"},
      {R"({"textRotation": 2147483648})", "invalid value: integer `2147483648`, expected i32 at line 1 column 27"},
      {R"({"fontSize": "11"})", "invalid type: string \"11\", expected f64 at line 1 column 17"},
      {R"({"bold": "true"})", "invalid type: string \"true\", expected a boolean at line 1 column 15"},
      {R"({"fontColor": 5})", "invalid type: integer `5`, expected a string at line 1 column 15"},
      {R"("bold")", "invalid type: string \"bold\", expected struct CellFormat at line 1 column 6"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,"
       "null,null,null,null,null,null,null,null,null,null,null,null]",
       "invalid length 33, expected struct CellFormat with 34 elements at line 1 column 166"},
      {R"({"bold": true} x)", "trailing characters at line 1 column 16"},
      {R"({"borders": {"top": {"colorTint": "1"}}})",
       "invalid type: string \"1\", expected f64 at line 1 column 37"},
      {R"({"borders": {"top": 1}})", "invalid type: integer `1`, expected struct CellBorderSide at line 1 column 21"},
      {R"({"borders": [null, null, null, null, null, null, null, null, null]})",
       "invalid length 9, expected struct CellBorders with 10 elements at line 1 column 66"},
      {R"({"borders": {"top": {}, "top": {}}})", "duplicate field `top` at line 1 column 29"},
      {R"({"borders": {"top": ["thin", "#000"]}})",
       "invalid length 2, expected struct CellBorderSide with 3 elements at line 1 column 36"},
      {R"({"gradientFill": {"degree": 4}})", "missing field `gradientType` at line 1 column 30"},
      {R"({"gradientFill": {"gradientType": "path"}})", "missing field `stops` at line 1 column 41"},
      {R"({"gradientFill": ["linear", 45, null]})",
       "invalid length 3, expected struct GradientFillFormat with 4 elements at line 1 column 37"},
      {R"({"gradientFill": {"gradientType": "path", "center": {"top": 0.5}, "stops": []}})",
       "missing field `left` at line 1 column 64"},
      {R"({"gradientFill": {"gradientType": "path", "stops": [{"color": "#FF0000"}]}})",
       "missing field `position` at line 1 column 72"},
      {R"({"gradientFill": {"gradientType": "path", "degree": 1, "degree": 2, "stops": []}})",
       "duplicate field `degree` at line 1 column 63"},
      {R"({"gradientFill": {"gradientType": "path", "stops": [{"position": "0", "color": "#FF0000"}]}})",
       "invalid type: string \"0\", expected f64 at line 1 column 68"},
      {R"({"gradientFill": {"gradientType": "path", "stops": {}}})",
       "invalid type: map, expected a sequence at line 1 column 51"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<CellFormat>(c.text), c.message) << c.text;
}

TEST(CellFormatJson, FullFormWritesEveryKeyAndNestedRecordsCompact) {
  auto empty = to_json_text(CellFormat{}, json::Form::full).value();
  EXPECT_EQ(std::count(empty.begin(), empty.end(), ':'), 34);
  EXPECT_TRUE(empty.starts_with(R"({"fontFamily":null,"fontSize":null,)")) << empty;
  EXPECT_TRUE(empty.ends_with(R"("hidden":null,"quotePrefix":null})")) << empty;

  CellFormat format;
  format.borders.emplace().top.emplace().style = "thin";
  auto full = to_json_text(format, json::Form::full).value();
  EXPECT_NE(full.find(R"("gradientFill":null,"borders":{"top":{"style":"thin"}},"locked":null)"), std::string::npos)
      << full;
}

TEST(GradientFillJson, KeepsValuesUncheckedAndWritesNumbersWithAFraction) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {R"({"gradientType":"linear","stops":[]})", R"({"gradientType":"linear","stops":[]})"},
      {R"({"gradientType":"path","degree":null,"center":null,"stops":[]})", R"({"gradientType":"path","stops":[]})"},
      {R"({"gradientType":"path","center":{"left":0.5,"top":0.5},"stops":[{"position":0,"color":"#FFFFFF"},{"position":1,"color":"#000000"}]})",
       R"({"gradientType":"path","center":{"left":0.5,"top":0.5},"stops":[{"position":0.0,"color":"#FFFFFF"},{"position":1.0,"color":"#000000"}]})"},
      {R"(["linear",45,null,[]])", R"({"gradientType":"linear","degree":45.0,"stops":[]})"},
      {R"({"gradientType":"spiral","angle":3,"degree":-720,"stops":[{"position":7.5,"color":"not a colour"}]})",
       R"({"gradientType":"spiral","degree":-720.0,"stops":[{"position":7.5,"color":"not a colour"}]})"},
  };
  for (const auto& c : cases) {
    auto read = from_json_str<GradientFillFormat>(c.text);
    ASSERT_TRUE(read.has_value()) << c.text << ": " << read.error().display();
    EXPECT_EQ(to_json_text(*read).value(), c.written);
  }
}

TEST(GradientFillJson, ShapeGradientTakesDefaultsAndTheTwoKinds) {
  struct Case {
    const char* text;
    const char* result;  // written form, or the message
  } cases[] = {
      {"{}", R"({"type":"linear","stops":[]})"},
      {"[]", R"({"type":"linear","stops":[]})"},
      {R"({"type":{"radial":null},"angle":90})", R"({"type":"radial","stops":[],"angle":90.0})"},
      {R"({"type":"path"})", "unknown variant `path`, expected `linear` or `radial` at line 1 column 14"},
      {R"({"type":"Linear"})", "unknown variant `Linear`, expected `linear` or `radial` at line 1 column 16"},
      {R"({"stops":[{"color":"#fff"}]})", "missing field `offset` at line 1 column 26"},
      {"3", "invalid type: integer `3`, expected struct GradientFill at line 1 column 1"},
  };
  for (const auto& c : cases) {
    auto read = from_json_str<GradientFill>(c.text);
    EXPECT_EQ(read ? to_json_text(*read).value() : read.error().display(), c.result) << c.text;
  }
}

TEST(CellBordersJson, WritesEveryLineStyleByName) {
  EXPECT_EQ(to_json_text(BorderLineStyle::none).value(), R"("none")");
  EXPECT_EQ(to_json_text(BorderLineStyle::thick).value(), R"("thick")");
  EXPECT_EQ(to_json_text(BorderLineStyle::double_).value(), R"("double")");
  EXPECT_EQ(to_json_text(BorderLineStyle::slantDashDot).value(), R"("slantDashDot")");
  EXPECT_EQ(error_of<BorderLineStyle>(R"("Thin")"),
            "unknown variant `Thin`, expected one of `none`, `thin`, `medium`, `thick`, `dashed`, `dotted`, `double`, "
            "`hair`, `mediumDashed`, `dashDot`, `mediumDashDot`, `dashDotDot`, `mediumDashDotDot`, `slantDashDot` at "
            "line 1 column 6");
  EXPECT_EQ(from_json_str<BorderLineStyle>(R"({"thin":null})").value(), BorderLineStyle::thin);
}

}  // namespace
}  // namespace zem::domain

namespace zem::domain {
namespace {

TEST(CellFormatJson, HostileNestingIsBounded) {
  const std::string deep_skipped = R"({"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  EXPECT_EQ(written_or_error<CellFormat>(deep_skipped), "{}");
  const std::string deep_borders = R"({"borders":{"top":)" + std::string(200000, '[');
  EXPECT_EQ(without_position(error_of<CellFormat>(deep_borders)), "invalid type: sequence, expected a string");
}

}  // namespace
}  // namespace zem::domain
