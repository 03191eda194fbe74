// Format values for results, format patch checks, and the format a cell is
// shown with once its conditional formats are laid over it.

#include <gtest/gtest.h>

#include "compute/core/src/storage/src/formats/displayed_format.hpp"
#include "compute/core/src/storage/src/formats/format_checks.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::CellFormat;

std::string json_of(const CellFormat& format) {
  auto value = cell_format_to_json_value(format);
  EXPECT_TRUE(value.has_value());
  return json::to_json_text(*value).value();
}

TEST(FormatValues, JsonHoldsPresentFieldsInTheirOrderWithPointSizes) {
  CellFormat only_bold;
  only_bold.bold = true;
  EXPECT_EQ(json_of(only_bold), R"({"bold":true})");
  EXPECT_EQ(json_of(CellFormat{}), "{}");

  CellFormat mixed;
  mixed.quotePrefix = false;
  mixed.numberFormat = "0.00";
  mixed.fontSize = 10500;
  mixed.textRotation = -45;
  mixed.fontFamily = "Arial";
  mixed.borders.emplace().bottom.emplace().style = "thin";
  mixed.borders->diagonalUp = true;
  EXPECT_EQ(json_of(mixed),
            R"({"fontFamily":"Arial","fontSize":10.5,"textRotation":-45,"numberFormat":"0.00",)"
            R"("borders":{"bottom":{"style":"thin"},"diagonalUp":true},"quotePrefix":false})");
  CellFormat eleven;
  eleven.fontSize = 11000;
  EXPECT_EQ(json_of(eleven), R"({"fontSize":11.0})");
}

TEST(FormatValues, PatchChecksNameTheFirstBadField) {
  struct Case {
    std::uint32_t font_size;  // thousandths; 0 for none
    const char* font_color;
    const char* background;
    const char* error;  // nullptr when accepted
  };
  const Case cases[] = {
      {1000, nullptr, nullptr, nullptr},
      {409000, nullptr, nullptr, nullptr},
      {999, nullptr, nullptr, "Invalid input: fontSize must be 1-409 pt, got 0.999 pt"},
      {409001, nullptr, nullptr, "Invalid input: fontSize must be 1-409 pt, got 409.001 pt"},
      {500000, nullptr, nullptr, "Invalid input: fontSize must be 1-409 pt, got 500 pt"},
      {500, "#ggg", nullptr, "Invalid input: fontSize must be 1-409 pt, got 0.5 pt"},
      {0, "#abc", "#ggg",
       "Invalid input: Invalid backgroundColor: \"#ggg\" — expected #RGB, #RRGGBB, #RRGGBBAA, theme:name, or "
       "rgb()/rgba()"},
      {0, "abc", "#ggg",
       "Invalid input: Invalid fontColor: \"abc\" — expected #RGB, #RRGGBB, #RRGGBBAA, theme:name, or rgb()/rgba()"},
  };
  for (const Case& c : cases) {
    CellFormat format;
    if (c.font_size) format.fontSize = c.font_size;
    if (c.font_color) format.fontColor = c.font_color;
    if (c.background) format.backgroundColor = c.background;
    auto checked = validate_cell_format(format);
    if (!c.error) {
      EXPECT_TRUE(checked.has_value()) << c.font_size;
    } else {
      ASSERT_FALSE(checked.has_value()) << c.error;
      EXPECT_EQ(display(checked.error()), c.error);
    }
  }
}

TEST(FormatValues, ColourForms) {
  for (const char* good : {"#abc", "#AABBCC", "#aabbccdd", "theme:", "theme:accent1", "rgb(", "rgba(1,2,3,4)"})
    EXPECT_TRUE(validate_color_value(good, "fontColor").has_value()) << good;
  for (const char* bad : {"#abcd", "#ggg", "abc", "", "them", "theme", "#", "RGB(1,2,3)"})
    EXPECT_FALSE(validate_color_value(bad, "fontColor").has_value()) << bad;
  CellFormat pattern;
  pattern.patternForegroundColor = "nope";
  EXPECT_EQ(validate_cell_format(pattern).error().text.substr(0, 31), "Invalid patternForegroundColor:");
}

TEST(FormatValues, SheetIdentityDisplay) {
  EXPECT_EQ(display_sheet_id(cell::SheetId((cell::u128(0x0123456789abcdefULL) << 64) | 0xfedcba9876543210ULL)),
            "SheetId(01234567-89ab-cdef-fedc-ba9876543210)");
}

TEST(DisplayedFormat, ComputedColoursKeepAlphaOnlyWhenNotOpaque) {
  EXPECT_EQ(computed_color_text({0x12, 0xab, 0x00, 255}), "#12ab00");
  EXPECT_EQ(computed_color_text({255, 0, 0, 128}), "#ff000080");
}

TEST(DisplayedFormat, ConditionalOutcomeLaidOverTheResolvedFormat) {
  CellFormat base;
  base.backgroundColor = "#ffffff";
  base.fontColor = "#000000";
  base.bold = false;
  base.italic = true;
  base.underlineType = "double";
  base.numberFormat = "0";

  domain::CfRenderStyle style;
  style.backgroundColor = value::Rgba{0, 0, 255, 255};
  style.fontColor = value::Rgba{255, 0, 0, 255};
  style.bold = true;
  style.numberFormat = "0.00%";

  CfCellResult both;
  both.color_scale = value::Rgba{0, 255, 0, 255};
  both.style = style;
  CellFormat shown = base;
  resolve_displayed_format(shown, both);
  EXPECT_EQ(shown.backgroundColor, "#00ff00");  // the scale wins over the style's fill
  EXPECT_EQ(shown.fontColor, "#ff0000");
  EXPECT_EQ(shown.bold, true);
  EXPECT_EQ(shown.italic, true);  // unset in the style
  EXPECT_EQ(shown.underlineType, "double");
  EXPECT_EQ(shown.numberFormat, "0.00%");

  CfCellResult scale_only;
  scale_only.color_scale = value::Rgba{1, 2, 3, 4};
  shown = base;
  resolve_displayed_format(shown, scale_only);
  CellFormat expected = base;
  expected.backgroundColor = "#01020304";
  EXPECT_EQ(shown, expected);

  CfCellResult no_underline;
  no_underline.style.emplace().underlineType = domain::UnderlineType::none;
  shown = base;
  resolve_displayed_format(shown, no_underline);
  EXPECT_EQ(shown.underlineType, "none");
  EXPECT_EQ(shown.backgroundColor, "#ffffff");
}

}  // namespace
}  // namespace zem::core::store
