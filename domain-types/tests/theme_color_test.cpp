#include <gtest/gtest.h>

#include "domain-types/src/theme_color.hpp"

namespace zem::domain {
namespace {

const ThemeColorMap kTheme = {{"accent1", "#4472C4"}, {"plain", "4472c4"}, {"dk1", "#000000"}};

TEST(ThemeColor, ReferencesResolveThroughTheTheme) {
  struct Case {
    const char* text;
    const char* resolved;
  } cases[] = {
      {"theme:accent1", "#4472C4"},
      {"theme:plain", "4472c4"},
      {"theme:plain:0", "#4472C4"},
      {"theme:accent1:0", "#4472C4"},
      {"theme:accent1:0.4", "#8FAADC"},
      {"theme:accent1:-0.25", "#2F5597"},
      {"theme:accent1:0.5", "#A2B8E2"},
      {"theme:accent1:", "#4472C4"},
      {"theme:accent1:0.5:7", "#4472C4"},
      {"theme:Accent1", "theme:Accent1"},
      {"theme:accent9:0.4", "theme:accent9:0.4"},
      {"theme:", "theme:"},
      {"theme::0.4", "theme::0.4"},
      {"#123456", "#123456"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_theme_color(c.text, kTheme), c.resolved) << c.text;
}

TEST(ThemeColor, TintsLightenAndDarkenInHsl) {
  struct Case {
    const char* color;
    double tint;
    const char* tinted;
  } cases[] = {
      {"#808080", 0.5, "#C0C0C0"}, {"#808080", -0.5, "#404040"}, {"#12345", 0.5, "#12345"},
      {"", 0.5, ""},               {"#GG0000", 0, "#000000"},    {"+F+F+Fzz", 0, "#0F0F0F"},
      {"#FF000080", 0, "#FF0000"}, {"#000000", 2, "#FFFFFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(apply_tint(c.color, c.tint), c.tinted) << c.color << " " << c.tint;
}

TEST(ThemeColor, EveryColourOfAFormatIsResolved) {
  CellFormat format;
  format.fontColor = "theme:accent1:0.4";
  format.backgroundColor = "theme:dk1";
  format.patternForegroundColor = "red";
  format.fontColorTint = 0.4;
  format.borders = CellBorders{};
  format.borders->top = CellBorderSide{"thin", "theme:accent1", std::nullopt};
  format.borders->horizontal = CellBorderSide{std::nullopt, "theme:nope", std::nullopt};
  format.gradientFill = GradientFillFormat{"linear", 90.0, std::nullopt, {{0, "theme:dk1"}, {1, "#FFFFFF"}}};
  resolve_theme_colors(format, kTheme);
  EXPECT_EQ(format.fontColor, "#8FAADC");
  EXPECT_EQ(format.backgroundColor, "#000000");
  EXPECT_EQ(format.patternForegroundColor, "red");
  EXPECT_EQ(format.fontColorTint, 0.4);
  EXPECT_EQ(format.borders->top->color, "#4472C4");
  EXPECT_EQ(format.borders->horizontal->color, "theme:nope");
  EXPECT_EQ(format.gradientFill->stops[0].color, "#000000");
}

}  // namespace
}  // namespace zem::domain
