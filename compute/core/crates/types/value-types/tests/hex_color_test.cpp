#include <gtest/gtest.h>

#include "compute/core/crates/types/value-types/src/hex_color.hpp"

namespace zem::value {
namespace {

TEST(HexColor, ReadsThreeSixAndEightDigitForms) {
  const struct {
    const char* text;
    Rgba colour;
  } cases[] = {{"#FFF", {255, 255, 255, 255}},
               {"fff", {255, 255, 255, 255}},
               {"FFF", {255, 255, 255, 255}},
               {"#A0c", {0xAA, 0x00, 0xCC, 255}},
               {"#80FF0000", {255, 0, 0, 128}},
               {"#1a2b3c", {26, 43, 60, 255}}};
  for (const auto& c : cases) EXPECT_EQ(parse_hex_color(c.text), c.colour) << c.text;
}

TEST(HexColor, ChecksTheLengthBeforeTheDigits) {
  using K = HexColorError::Kind;
  const struct {
    const char* text;
    HexColorError error;
  } cases[] = {{"##FFF", {K::InvalidLength, 4}}, {"", {K::InvalidLength, 0}},     {"#", {K::InvalidLength, 0}},
               {"#12345", {K::InvalidLength, 5}}, {"#GGG", {K::InvalidHexChar, 0}}, {"12345g", {K::InvalidHexChar, 0}}};
  for (const auto& c : cases) EXPECT_EQ(parse_hex_color(c.text).error(), c.error) << c.text;
  EXPECT_EQ(parse_hex_color("#FFFF").error().display_text(),
            "invalid hex color length: expected 3, 6, or 8 hex digits, got 4");
  EXPECT_EQ(parse_hex_color("#FFFF").error().debug_text(), "InvalidLength(4)");
  EXPECT_EQ(parse_hex_color("#GGG").error().display_text(), "invalid hex character in color string");
  EXPECT_EQ(parse_hex_color("#GGG").error().debug_text(), "InvalidHexChar");
}

}  // namespace
}  // namespace zem::value
