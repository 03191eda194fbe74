#include <gtest/gtest.h>

#include "compute/core/crates/compute-formats/src/fraction_render.hpp"
#include "compute/core/crates/compute-formats/src/number_render.hpp"

namespace zem::formats {
namespace {

TEST(FractionRender, PlacesWholePartNumeratorAndDenominator) {
  const struct {
    const char* code;
    double value;
    const char* text;
  } cases[] = {
      {"# ?/?", 1.5, "1 1/2"},
      {"# ?/?", -1.25, "-1 1/4"},
      {"0 ?/?", 0.5, "0 1/2"},
      {"# ?/?", 0.5, "  1/2"},
      {"# ?\?/??", 0.3333, "   1/3 "},
      {"# ?/?", 2.99, "3  / "},
      {"# ?/?", 2.01, "2  / "},
      {"# ?/?", 3, "3  / "},
      {"# ?/8", 1.5, "2 /8"},
      {"# ??\?/???", 3.14159265, "3  16/113"},
      {"# ?/?;(# ?/?)", -1.5, "(1 1/2)"},
      {"# ?/?", 0, "   / "},
      {"0 ?/?", 0, "0  / "},
      {"?/?", 0.25, "1/4"},
      {"?/?", 1.5, "3/2"},
      {"?/?", 0, "0/ "},
      {"# ?/? \"in\"", 1.5, "1 1/2 in"},
      {"# ?/?%", 0.5, "  1/2%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(render_number_format(c.value, c.code, english_date_names()).text, c.text) << c.code << " with " << c.value;
  }
}

TEST(FractionRender, NearestFractionWithinTheDenominatorLimit) {
  const struct {
    double x;
    std::uint64_t largest;
    Fraction f;
  } cases[] = {
      {0.14159265, 999, {16, 113}}, {0.14159265, 9, {1, 7}},     {0.5, 9, {1, 2}},     {0.99, 9, {1, 1}},
      {0.01, 9, {0, 1}},            {1e-13, 9, {0, 1}},           {0.6, 1, {1, 1}},     {0.4, 1, {0, 1}},
      {0.5, 1, {1, 1}},             {0.333333333333, 99, {1, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(nearest_fraction(c.x, c.largest), c.f) << c.x << " within " << c.largest;
  const Fraction close = nearest_fraction(0.123456789, 999999999);
  EXPECT_LE(close.denominator, 999999999u);
  EXPECT_NEAR(double(close.numerator) / double(close.denominator), 0.123456789, 1e-12);
}

}  // namespace
}  // namespace zem::formats
