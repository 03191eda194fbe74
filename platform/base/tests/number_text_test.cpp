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

TEST(JsonDouble, ReadsBackExactly) {
  for (double x : {0.1, 1.0 / 3, 6.02214076e23, 1e-300, 123456.789e-12}) {
    std::string text = zem::num::format_json_double(x);
    EXPECT_EQ(std::stod(text), x) << text;
  }
}

}  // namespace
