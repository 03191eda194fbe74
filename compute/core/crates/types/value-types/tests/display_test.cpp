#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compute/core/crates/types/value-types/src/display.hpp"

namespace zem::value {
namespace {

TEST(GeneralDisplay, ShowsAtMostFifteenSignificantDigits) {
  const struct {
    double x;
    std::string text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {5, "5"},
      {-42, "-42"},
      {100, "100"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {1.0 / 7, "0.142857142857143"},
      {22.0 / 7, "3.14285714285714"},
      {1234.5678, "1234.5678"},
      {-1234.5678, "-1234.5678"},
      {123456789012.345678, "123456789012.346"},
      {100000000000000.25, "100000000000000"},
      {45306.4375, "45306.4375"},
      {0.0001, "0.0001"},
      {0.00012345678901234567, "0.000123456789012346"},
      {0.000099999, "9.9999E-5"},
      {0.00001, "1E-5"},
      {-0.000000987654321, "-9.87654321E-7"},
      {5e-324, "4.94065645841247E-324"},
      {1e15, "1000000000000000"},
      {1e15 + 0.5, "1E15"},
      {1.5e15 + 0.5, "1.5E15"},
      {8900000000000001, "8900000000000000"},
      {9007199254740992, "9007199254740990"},
      {1e16, "10000000000000000"},
      {12345678901234567890.0, "12345678901234500000"},
      {std::numeric_limits<double>::max(), "179769313486231" + std::string(294, '0')},
      {INFINITY, "inf"},
      {-INFINITY, "-inf"},
      {NAN, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_number_general(c.x), c.text) << c.text;
}

}  // namespace
}  // namespace zem::value
