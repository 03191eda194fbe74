#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/core/crates/compute-wire/src/palette.hpp"
#include "compute/core/crates/compute-wire/tests/expected_bytes.hpp"

namespace zem::wire {
namespace {

using domain::CellFormat;
using testing::Bytes;
using testing::hex;

CellFormat calibri_bold() {
  CellFormat s;
  s.fontFamily = "Calibri";
  s.bold = true;
  return s;
}

TEST(RenderStylePalette, InternedIndexesAreStable) {
  StylePalette palette;
  CellFormat bold_false;
  bold_false.bold = false;
  CellFormat tinted = calibri_bold();
  tinted.fontColorTint = 0.5;
  CellFormat nan_tint;
  nan_tint.backgroundColorTint = std::nan("");

  EXPECT_EQ(intern_render_style(palette, calibri_bold()), 0);
  EXPECT_EQ(intern_render_style(palette, CellFormat{}), 1);
  EXPECT_EQ(intern_render_style(palette, bold_false), 2);
  EXPECT_EQ(intern_render_style(palette, calibri_bold()), 0);
  EXPECT_EQ(intern_render_style(palette, tinted), 3);  // the tint is not sent but still tells styles apart
  EXPECT_EQ(intern_render_style(palette, CellFormat{}), 1);
  EXPECT_EQ(intern_render_style(palette, nan_tint), 4);
  EXPECT_EQ(intern_render_style(palette, nan_tint), 5);  // NaN never equals itself
  EXPECT_EQ(palette.styles.size(), 6u);
  EXPECT_EQ(palette.styles[3], tinted);
}

TEST(RenderStylePalette, AFullPaletteRefusesNewStylesAndKeepsOldOnes) {
  StylePalette palette;
  CellFormat s;
  for (std::uint32_t i = 0; i < kMaxPaletteStyles; ++i) {
    s.indent = i;
    ASSERT_EQ(intern_render_style(palette, s), std::optional<std::uint16_t>(std::uint16_t(i)));
  }
  s.indent = 70000;
  EXPECT_EQ(intern_render_style(palette, s), std::nullopt);
  s.indent = 1234;
  EXPECT_EQ(intern_render_style(palette, s), 1234);
  EXPECT_EQ(palette.styles.size(), kMaxPaletteStyles);
}

TEST(RenderStylePalette, SectionLayout) {
  CellFormat sized;
  sized.fontSize = 11000;
  sized.textRotation = -90;
  sized.fontColorTint = 0.2;
  sized.autoIndent = true;
  sized.quotePrefix = true;

  CellFormat gradient;
  gradient.gradientFill = domain::GradientFillFormat{"linear", 90.0, std::nullopt, {{0, "#FF0000"}, {1, "#0000FF"}}};
  CellFormat path;
  path.gradientFill = domain::GradientFillFormat{"path", std::nullopt, domain::GradientCenter{0.5, 0.25}, {}};

  CellFormat bordered;
  bordered.borders = domain::CellBorders{};
  bordered.borders->top = domain::CellBorderSide{"thin", "#FF0000", 0.5};
  bordered.borders->diagonalUp = true;
  bordered.borders->horizontal = domain::CellBorderSide{std::nullopt, std::nullopt, std::nullopt};
  bordered.locked = false;
  bordered.hidden = true;

  CellFormat texts;
  texts.numberFormat = "0.00";
  texts.backgroundColor = "#FF0000";  // shared with the gradient stop and the border
  texts.horizontalAlign = "center";

  struct Case {
    const char* name;
    std::vector<CellFormat> styles;
    std::uint16_t base;
    std::string expected;
  } cases[] = {
      {"empty list", {}, 5, Bytes().u16(5).u16(0).u32(0).str()},
      {"no field", {CellFormat{}}, 0, Bytes().u16(0).u16(1).u32(0).u32(0).str()},
      {"shared family",
       {calibri_bold(), calibri_bold()},
       7,
       Bytes().u16(7).u16(2).u32(7).u32(0x9).ref(0, 7).u8(1).u32(0x9).ref(0, 7).u8(1).text("Calibri").str()},
      {"numbers; tints and flags not sent",
       {sized},
       0,
       Bytes().u16(0).u16(1).u32(0).u32(0x2 | 0x40000).u32(11000).u32(std::uint32_t(-90)).str()},
      {"gradients",
       {gradient, path},
       0,
       Bytes()
           .u16(0).u16(2).u32(24)
           .u32(0x2000000).ref(0, 6).u8(1).f64(90).u16(2).f64(0).ref(6, 7).f64(1).ref(13, 7)
           .u32(0x2000000).ref(20, 4).u8(2).f64(0.5).f64(0.25).u16(0)
           .text("linear#FF0000#0000FFpath")
           .str()},
      {"borders and protection",
       {bordered, texts},
       3,
       Bytes()
           .u16(3).u16(2).u32(21)
           .u32(0x4000000 | 0x8000000 | 0x10000000).u16(0x1 | 0x20 | 0x100).u8(3).ref(0, 4).ref(4, 7).u8(1).u8(0)
           .u8(0).u8(1)
           .u32(0x4000 | 0x200000 | 0x400000).ref(11, 6).ref(17, 4).ref(4, 7)
           .text("thin#FF0000center0.00")
           .str()},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    write_style_palette(out, c.styles, c.base);
    EXPECT_EQ(hex(out), hex("x" + c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace zem::wire
