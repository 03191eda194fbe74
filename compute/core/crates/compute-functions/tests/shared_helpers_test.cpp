#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-functions/src/helpers/elapsed.hpp"
#include "compute/core/crates/compute-functions/src/helpers/equality.hpp"
#include "compute/core/crates/compute-functions/tests/support.hpp"

namespace zem::fn {
namespace {

using namespace testing;

TEST(ValuesEqualIgnoreCase, ComparesKindsTextsAndShapes) {
  struct Case {
    CellValue a, b;
    bool equal;
  };
  const Case cases[] = {
      {txt("ABC"), txt("abc"), true},
      {txt("\u00C4RGER"), txt("\u00E4rger"), true},
      {txt("stra\u00DFe"), txt("STRASSE"), false},
      {txt("ab"), txt("abc"), false},
      {num(1), txt("1"), false},
      {num(0), num(-0.0), true},
      {num(std::nan("")), num(std::nan("")), false},
      {empty(), num(0), false},
      {empty(), txt(""), false},
      {empty(), empty(), true},
      {err(CellErrorKind::Na, "one"), err(CellErrorKind::Na, "two"), true},
      {err(CellErrorKind::Na), err(CellErrorKind::Ref), false},
      {boolean(true), boolean(true), true},
      {row({num(1), txt("A")}), row({num(1), txt("a")}), true},
      {row({num(1), num(2)}), CellValue::array({num(1), num(2)}, 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(values_equal_ignore_case(c.a, c.b), c.equal) << debug_text(c.a) << " vs " << debug_text(c.b);
  }
}

TEST(ElapsedMs, AStartAheadGivesZero) {
  EXPECT_EQ(elapsed_ms(std::chrono::steady_clock::now() + std::chrono::hours(1)), 0u);
  EXPECT_GE(elapsed_ms(std::chrono::steady_clock::now() - std::chrono::seconds(2)), 2000u);
}

}  // namespace
}  // namespace zem::fn
