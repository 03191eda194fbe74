// Codes that outside parties can write into a workbook: each parses and renders
// in time and memory bounded by its size, with a defined text.
#include <gtest/gtest.h>

#include <string>

#include "compute/core/crates/compute-formats/src/classify.hpp"
#include "compute/core/crates/compute-formats/src/value_display.hpp"

namespace zem::formats {
namespace {

constexpr std::size_t kilobytes_64 = 64 * 1024;

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out.append(piece);
  return out;
}

std::string shown(double value, const std::string& code) {
  return render_number_format(value, code, english_date_names()).text;
}

TEST(HostileCode, LongCodesRenderInProportionToTheirSize) {
  const struct {
    std::string code;
    double value;
    std::string text;
  } cases[] = {
      {std::string(kilobytes_64, '0'), 7, std::string(kilobytes_64 - 1, '0') + "7"},
      {"0." + std::string(kilobytes_64, '0'), 0.5, "0.5" + std::string(kilobytes_64 - 1, '0')},
      {"0." + std::string(kilobytes_64, '#'), 0.5, "0.5"},
      {"0E+" + std::string(kilobytes_64, '0'), 5, "5E+" + std::string(kilobytes_64, '0')},
      {"0.0E+0" + std::string(kilobytes_64, ','), 5e300, "0.0E+0"},
      {"# " + std::string(kilobytes_64, '?') + "/" + std::string(kilobytes_64, '?'), 0.5,
       "  " + std::string(kilobytes_64 - 1, ' ') + "1/2" + std::string(kilobytes_64 - 1, ' ')},
      {"\"" + std::string(kilobytes_64, 'x'), 1, std::string(kilobytes_64, 'x')},
      {repeat("[", kilobytes_64) + "0", 1, repeat("[", kilobytes_64) + "0]"},
      {repeat("[", kilobytes_64 / 2) + repeat("]", kilobytes_64 / 2) + "0", 1,
       repeat("[", kilobytes_64 / 2) + "]" + repeat("]", kilobytes_64 / 2 - 1) + "1"},
      {std::string(kilobytes_64, 'd'), 45000, "Wednesday"},
      {repeat("d ", kilobytes_64 / 2), 45000, repeat("15 ", kilobytes_64 / 2)},
      {repeat("\\", kilobytes_64 + 1), 1, repeat("\\", kilobytes_64 / 2)},
      {repeat("*", kilobytes_64) + "0", 3, "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.value, c.code), c.text) << c.code.substr(0, 20);
}

TEST(HostileCode, ScalingCommasByTheHundred) {
  EXPECT_EQ(shown(1e300, "0" + std::string(99, ',')), "1000");
  EXPECT_EQ(shown(1e300, "0" + std::string(100, ',')), "1");
  EXPECT_EQ(shown(1e300, "0" + std::string(101, ',')), "0");
  EXPECT_EQ(shown(1e300, "0.00" + std::string(1000, ',')), "0.00");
  EXPECT_EQ(shown(-5, "#,##0" + std::string(kilobytes_64, ',')), "0");
}

TEST(HostileCode, ThousandsOfSections) {
  const std::string empty_sections(kilobytes_64, ';');
  EXPECT_EQ(parse_format_code(empty_sections).sections.size(), kilobytes_64 + 1);
  EXPECT_EQ(shown(5, "0" + empty_sections), "5");
  EXPECT_EQ(shown(-5, "0" + empty_sections), "");
  EXPECT_EQ(format_text_value("t", "0;0;0;@" + empty_sections), "t");

  const std::string conditions = repeat("[>1e300]\"no\";", 10000) + "[<0]\"neg\";\"other\"";
  EXPECT_EQ(shown(-1, conditions), "neg");
  EXPECT_EQ(shown(1, conditions), "other");
}

TEST(HostileCode, RepeatedTextPlaceholdersAreBounded) {
  const std::string text(1 << 20, 'a');
  const std::string code = repeat("@", kilobytes_64);
  const std::string out = format_text_value(text, code);
  EXPECT_EQ(out.size(), repeated_text_limit);
  EXPECT_EQ(format_text_value("ab", "@@@"), "ababab");
  EXPECT_EQ(format_text_value(std::string(repeated_text_limit + 1, 'b'), "@").size(), repeated_text_limit + 1);
  // The minus, 1,000 integer digits, and the signed General text at each @.
  EXPECT_EQ(shown(-1.5, repeat("0@", 1000)).size(), 1 + 1000 + 1000 * 4);
}

TEST(HostileCode, IllFormedUtf8IsCarriedThrough) {
  EXPECT_EQ(shown(1, "0\xff\xc3"), "1\xff\xc3");
  EXPECT_EQ(shown(1, "[\xff]0"), "[\xff]1");
  EXPECT_EQ(shown(1, "\\\xe2\x82"), "\xe2\x82");
  EXPECT_EQ(format_category_name(detect_format_category("\xff[\xc3")), "Custom");
}

}  // namespace
}  // namespace zem::formats
