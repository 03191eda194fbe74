#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/base/src/number_text.hpp"

namespace {

struct Case {
  double value;
  const char* text;
};

TEST(JsonDouble, LayoutAroundTheExponentWindow) {
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {-1.0, "-1.0"},
      {0.5, "0.5"},
      {10.0, "10.0"},
      {11.25, "11.25"},
      {0.1, "0.1"},
      {0.00001, "0.00001"},
      {0.000015, "0.000015"},
      {1e-6, "1e-6"},
      {2.5e-7, "2.5e-7"},
      {1.5e-7, "1.5e-7"},
      {1e15, "1000000000000000.0"},
      {1234567890123456.0, "1234567890123456.0"},
      {1e16, "1e+16"},
      {1.5e20, "1.5e+20"},
      {-2.5e300, "-2.5e+300"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.30000000000000004, "0.30000000000000004"},
      {inf, "null"},
      {-inf, "null"},
      {std::nan(""), "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zem::num::format_json_double(c.value), c.text) << c.text;
  }
}

TEST(PositionalDouble, NeverUsesAnExponent) {
  struct Row {
    double value;
    bool point_zero;
    const char* text;
  };
  const Row rows[] = {
      {1e-7, false, "0.0000001"},
      {2.5e20, false, "250000000000000000000"},
      {2.5e20, true, "250000000000000000000.0"},
      {2.0, true, "2.0"},
      {2.0, false, "2"},
      {-0.0, false, "-0"},
      {0.0, true, "0.0"},
      {-12.75, false, "-12.75"},
      {123.456, true, "123.456"},
  };
  for (const Row& r : rows) {
    std::string out;
    zem::num::append_positional_double(out, r.value, r.point_zero);
    EXPECT_EQ(out, r.text) << r.text;
  }
}

// Values of few decimals take a short road to their digits; these sit at its
// edges: trailing zeros, the largest whole values it takes, tenths that are
// not exact, and values just past what it takes.
TEST(JsonDouble, ShortestDigitsAtTheEdgesOfFewDecimals) {
  const Case cases[] = {
      {1200.0, "1200.0"},
      {123.45, "123.45"},
      {1234567890.0, "1234567890.0"},
      {9.95, "9.95"},
      {0.07, "0.07"},
      {1125899906842623.0, "1125899906842623.0"},
      {1125899906842624.0, "1125899906842624.0"},
      {112589990684262.3, "112589990684262.3"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {-8.43, "-8.43"},
      {1e-22, "1e-22"},
      {1.7e-23, "1.7e-23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zem::num::format_json_double(c.value), c.text) << c.text;
  }
}

TEST(JsonDouble, ReadsBackExactly) {
  for (double x : {0.1, 1.0 / 3, 6.02214076e23, 1e-300, 123456.789e-12}) {
    std::string text = zem::num::format_json_double(x);
    EXPECT_EQ(std::stod(text), x) << text;
  }
}

}  // namespace
