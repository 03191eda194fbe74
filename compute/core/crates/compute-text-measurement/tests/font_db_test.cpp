#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "compute/core/crates/compute-text-measurement/src/font_db.hpp"
#include "compute/core/crates/compute-text-measurement/src/shaping.hpp"

namespace zem::text {
namespace {

// Widths below are those of the Debian font packages fonts-crosextra-carlito
// 20220224 (Carlito 1.103), fonts-crosextra-caladea 20200211 and
// fonts-liberation2 2.1.5, shaped by HarfBuzz 6.0.

TEST(FontDb, CarriesTwentyFontsOfTheExpectedSizes) {
  const FontDb& db = embedded_fonts();
  ASSERT_EQ(db.font_count(), 20u);
  struct Case {
    const char* family;
    bool bold, italic;
    std::size_t bytes;
  };
  for (const Case& c : std::vector<Case>{{"Caladea", false, false, 81'600},
                                         {"Caladea", true, true, 83'356},
                                         {"Liberation Sans", false, false, 410'712},
                                         {"Liberation Mono", true, true, 284'068},
                                         {"Carlito", false, false, 635'996}}) {
    EXPECT_EQ(db.find_font(c.family, c.bold, c.italic)->entry->data.size(), c.bytes) << c.family;
  }
}

TEST(FontDb, FindsStyleThenRegularThenAliasThenCarlito) {
  const FontDb& db = embedded_fonts();
  struct Case {
    std::string family;
    bool bold, italic;
    std::uint16_t position;
  };
  const std::vector<Case> cases = {
      {"Calibri", false, false, 0},
      {"CALIBRI", true, false, 0},  // an alias names the regular face
      {"Carlito", true, false, 1},
      {"carlito", false, true, 2},
      {"Caladea", true, true, 7},
      {"Cambria", true, true, 4},
      {"Liberation Serif", true, true, 15},
      {"Times", false, true, 12},
      {"Times New Roman", true, false, 12},
      {"Courier New", false, false, 16},
      {"Arial", true, false, 8},
      {"Helvetica", false, false, 8},
      {"Liberation Mono", false, true, 18},
      {"Verdana", true, true, 0},
      {"TimesNewRoman", false, false, 0},  // spaces count
      {"", false, false, 0},
      {"Liberation Sans\xE2\x80\xAF", false, false, 0},
      {std::string(1 << 20, 'x'), true, false, 0},  // a name of any length
  };
  for (const Case& c : cases) {
    const auto found = db.find_font(c.family, c.bold, c.italic);
    ASSERT_TRUE(found.has_value()) << c.family.substr(0, 40);
    EXPECT_EQ(found->position, c.position) << c.family.substr(0, 40);
  }
}

TEST(FontDb, RegistrationLowerCasesAndLaterNameWins) {
  FontDb db;
  EXPECT_FALSE(db.find_font("Carlito", false, false).has_value());
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  db.register_font("Ünicode Font", bytes);
  db.register_font("ÜNICODE FONT", bytes);
  EXPECT_EQ(db.font_count(), 2u);
  EXPECT_EQ(db.find_font("ünicode font", false, false)->position, 1);
  // Neither registered nor aliased, and no "carlito" to fall back on.
  EXPECT_FALSE(db.find_font("Verdana", false, false).has_value());
  db.insert_alias("verdana", {"missing", "ünicode font"});
  EXPECT_EQ(db.find_font("VERDANA", true, false)->position, 1);
}

TEST(MeasureText, FontThatCannotBeUsedMeasuresNothing) {
  FontDb db;
  EXPECT_EQ(measure_text_width(db, "Calibri", false, false, "abc", 11, 0), (TextSize{0, 0}));
  const std::vector<std::uint8_t> garbage(4096, 0x5A);
  db.register_font("carlito", garbage);
  EXPECT_EQ(measure_text_width(db, "Calibri", false, false, "abc", 11, 0), (TextSize{0, 0}));
}

float line_of(const char* family, float points) {
  const FontDb& db = embedded_fonts();
  const auto face = ParsedFace::parse(db.find_font(family, false, false)->entry->data, 0);
  return line_height(*face, points * 4.0f / 3.0f);
}

TEST(MeasureText, PinnedWidthsAtElevenPoints) {
  const FontDb& db = embedded_fonts();
  struct Case {
    const char* family;
    bool bold;
    const char* text;
    float advance;  // the shaped advance in font units
    float upem;
  };
  const std::vector<Case> cases = {
      {"Calibri", false, "1", 1038, 2048},
      {"Calibri", false, "fi", 1084, 2048},  // one ligature glyph
      {"Calibri", false, "AV", 2258, 2048},  // kerned: 2347 unkerned
      {"Arial", false, "fi", 1024, 2048},    // two glyphs
      {"Arial", false, "AV", 2580, 2048},
      {"Liberation Sans", true, "Total", 4740, 2048},
      {"Cambria", false, "Hello, world", 4923, 1000},
      {"Times New Roman", false, "Hello, world", 10352, 2048},
      {"Courier New", false, "12345", 6145, 2048},
  };
  const float px = 11.0f * 4.0f / 3.0f;
  for (const Case& c : cases) {
    const TextSize size = measure_text_width(db, c.family, c.bold, false, c.text, 11, 0);
    EXPECT_EQ(size.width, ((px * c.advance) / c.upem+ 8.0f) + 2.0f) << c.family << " " << c.text;
    EXPECT_EQ(size.height, line_of(c.family, 11) + 8.0f) << c.family;
  }
}

TEST(MeasureText, LineHeightsFromTheFontMetrics) {
  // Carlito: (1536 + 512 + 452) / 2048 of the pixel size.
  EXPECT_FLOAT_EQ(line_of("Carlito", 12), 16.0f * 2500.0f / 2048.0f);
  EXPECT_FLOAT_EQ(line_of("Liberation Sans", 12), 16.0f * (1854.0f + 434.0f + 67.0f) / 2048.0f);
}

TEST(MeasureText, RotationGivesTheTurnedBox) {
  const FontDb& db = embedded_fonts();
  const float h = line_of("Calibri", 11);
  const TextSize flat = measure_text_width(db, "Calibri", false, false, "Quarterly", 11, 0);
  const float w = flat.width - 10.0f;
  EXPECT_EQ(measure_text_width(db, "Calibri", false, false, "", 11, 0), (TextSize{10.0f, h + 8.0f}));

  const TextSize up = measure_text_width(db, "Calibri", false, false, "Quarterly", 11, 90);
  EXPECT_NEAR(up.width, h + 10.0f, 1e-4);
  EXPECT_NEAR(up.height, w + 8.0f, 1e-4);
  EXPECT_EQ(measure_text_width(db, "Calibri", false, false, "Quarterly", 11, 180), up);

  const TextSize slant = measure_text_width(db, "Calibri", false, false, "Quarterly", 11, 45);
  const float half = std::sqrt(0.5f);
  EXPECT_NEAR(slant.width, (w + h) * half + 10.0f, 1e-3);
  EXPECT_EQ(measure_text_width(db, "Calibri", false, false, "Quarterly", 11, 135),
            measure_text_width(db, "Calibri", false, false, "Quarterly", 11, 45));
}

TEST(MeasureText, StackedTextCountsCharactersNotBytes) {
  const FontDb& db = embedded_fonts();
  const float h = line_of("Calibri", 11);
  for (const char* text : {"abc", "WWW", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}) {
    const TextSize size = measure_text_width(db, "Calibri", false, false, text, 11, 255);
    EXPECT_FLOAT_EQ(size.width, 11.0f * 4.0f / 3.0f + 8.0f) << text;
    EXPECT_FLOAT_EQ(size.height, 3.0f * h + 8.0f) << text;
  }
}

// A text of several megabytes is shaped in pieces; the pieces add up to the
// width of its repeated unit.
TEST(MeasureText, MegabyteTextsMeasureAsTheSumOfTheirWords) {
  const FontDb& db = embedded_fonts();
  const std::string word = "Sales 2026 ";
  std::string text;
  while (text.size() < (std::size_t(3) << 20)) text += word;
  const std::size_t words = text.size() / word.size();
  const float one = measure_text_width(db, "Arial", false, false, word, 11, 0).width - 10.0f;
  const float all = measure_text_width(db, "Arial", false, false, text, 11, 0).width - 10.0f;
  EXPECT_NEAR(all, one * float(words), one * float(words) * 1e-5);
  // Invalid UTF-8 is shaped too, never refused.
  for (const char junk : {'\xFF', '\x80'}) {
    EXPECT_GT(measure_text_width(db, "Arial", false, false, std::string(2 << 20, junk), 11, 0).width, 10.0f);
  }
}

}  // namespace
}  // namespace zem::text
