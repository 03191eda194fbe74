#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-functions/src/math/basic.hpp"
#include "compute/core/crates/compute-functions/tests/support.hpp"

namespace zem::fn {
namespace {

using namespace testing;
using K = CellErrorKind;

TEST(Arithmetic, ModuloWithPrecisionGuards) {
  expect_calls({
      {"MOD", {num(0.3), num(0.1)}, num(0)},
      {"MOD", {num(-1), num(3)}, num(2)},
      {"MOD", {num(1), num(-3)}, num(-2)},
      {"MOD", {num(-7), num(-2)}, num(-1)},
      {"MOD", {num(5.5), num(2)}, num(1.5)},
      {"MOD", {num(-1e-20), num(1)}, num(0)},
      {"MOD", {num(6), num(3)}, num(0)},
      {"MOD", {num(1e20), num(3)}, err(K::Num, "MOD: quotient 100000000000000000000/3 exceeds safe integer precision")},
      {"MOD", {num(3), num(1e-300)}, err(K::Num, std::string("MOD: quotient 3/0.") + std::string(299, '0') + "1 exceeds safe integer precision")},
      {"MOD", {num(1e300), num(1e300)}, num(0)},
      {"MOD", {num(1e300), num(3e300)}, err(K::Num, "MOD: operands too large (1" + std::string(300, '0') + ", 3" + std::string(300, '0') + "), result loses precision")},
      {"MOD", {num(1e-301), num(1e-301)}, num(0)},
      {"MOD", {num(7), num(0)}, err(K::Div0, "MOD: divisor must not be 0")},
      {"MOD", {num(7), empty()}, err(K::Div0, "MOD: divisor must not be 0")},
      {"MOD", {num(7), boolean(false)}, err(K::Div0, "MOD: divisor must not be 0")},
      {"MOD", {err(K::Na, "m"), err(K::Ref)}, err(K::Na, "m")},
      {"MOD", {num(1), err(K::Ref)}, err(K::Ref)},
      {"MOD", {txt("x"), num(2)}, err(K::Value)},
      {"MOD", {txt(" 7 "), num(4)}, num(3)},
  });
  const CellValue tiny = call("MOD", {num(1e-301), num(2e-301)});
  ASSERT_TRUE(tiny.as_error());
  EXPECT_EQ(tiny.as_error()->kind, K::Num);
  EXPECT_TRUE((*tiny.as_error()->message).starts_with("MOD: operands too small (0.0"));
}

TEST(Arithmetic, QuotientTruncatesTowardZero) {
  expect_calls({
      {"QUOTIENT", {num(-7), num(2)}, num(-3)},
      {"QUOTIENT", {num(7), num(2)}, num(3)},
      {"QUOTIENT", {num(1e-301), num(-1e-301)}, num(-1)},
      {"QUOTIENT", {num(1e-301), num(3e-301)}, num(0)},
      {"QUOTIENT", {num(-1), num(3)}, num(0)},
      {"QUOTIENT", {num(1), num(0)}, err(K::Div0, "QUOTIENT: divisor must not be 0")},
  });
  const CellValue huge = call("QUOTIENT", {num(1), num(1e-310)});
  ASSERT_TRUE(huge.as_error());
  EXPECT_TRUE((*huge.as_error()->message).ends_with(" is not finite"));
}

TEST(Arithmetic, PowerSpecialCases) {
  expect_calls({
      {"POWER", {num(0), num(0)}, err(K::Num, "POWER: 0 raised to power 0 is undefined")},
      {"POWER", {num(0), num(-1)}, err(K::Div0, "POWER: 0 raised to negative power -1 (division by zero)")},
      {"POWER", {num(0), num(2)}, num(0)},
      {"POWER", {num(-8), num(1.0 / 3)}, num(-2)},
      {"POWER", {num(-32), num(0.2)}, num(-2)},
      {"POWER", {num(-8), num(0.5)}, err(K::Num, "POWER: negative base -8 with non-integer exponent 0.5")},
      {"POWER", {num(1), num(1e308)}, num(1)},
      {"POWER", {num(2), num(1e308)}, err(K::Num, "POWER: exponent 1" + std::string(308, '0') + " too large for base 2")},
      {"POWER", {num(2), num(-1e308)}, num(0)},
      {"POWER", {num(0.5), num(-1e20)}, num(0)},
      {"POWER", {num(-1), num(1e15)}, num(1)},
      {"POWER", {num(-1), num(1e15 + 1)}, num(-1)},
      {"POWER", {num(0.5), num(-2000)}, err(K::Div0, "POWER: 0.5^-2000 overflows (division by zero)")},
      {"POWER", {num(2), num(2000)}, err(K::Num, "POWER: 2^2000 is not a finite number")},
      {"POWER", {num(2), num(1e16)}, err(K::Num, "POWER: exponent 10000000000000000 exceeds precision for base 2")},
      {"POWER", {num(5e-324), num(-1)}, err(K::Div0, "POWER: subnormal base 0." + std::string(323, '0') + "5 with negative exponent -1 (division by zero)")},
      {"POWER", {num(3), num(2)}, num(9)},
  });
  EXPECT_NEAR(odd_root_power(-8, 2.0 / 3).value(), 4.0, 1e-12);
  EXPECT_NEAR(odd_root_power(-8, -1.0 / 3).value(), -0.5, 1e-12);
  EXPECT_EQ(odd_root_power(-2, 0.5), std::nullopt);
}

TEST(Arithmetic, ExponentialsLogarithmsAndRoots) {
  expect_calls({
      {"LOG", {num(1000)}, num(2.9999999999999996)},
      {"LOG", {num(100)}, num(2)},
      {"LOG", {num(8), num(2)}, num(3)},
      {"LOG", {num(10), num(1)}, err(K::Div0, "LOG: base must not be 1 (division by ln(1)=0)")},
      {"LOG", {num(10), num(0)}, err(K::Num, "LOG: base must be > 0, got 0")},
      {"LOG", {num(0)}, err(K::Num, "LOG: number must be > 0, got 0")},
      {"LOG", {txt("x"), num(1)}, err(K::Div0, "LOG: base must not be 1 (division by ln(1)=0)")},
      {"LOG", {txt("x"), err(K::Na)}, err(K::Na)},
      {"LN", {num(1)}, num(0)},
      {"LN", {empty()}, err(K::Num, "LN: number must be > 0, got 0")},
      {"LN", {num(-2.5)}, err(K::Num, "LN: number must be > 0, got -2.5")},
      {"EXP", {num(710)}, err(K::Num, "EXP: result overflow for exponent 710")},
      {"EXP", {num(-1000)}, num(0)},
      {"EXP", {num(0)}, num(1)},
      {"SQRT", {num(-1)}, err(K::Num, "SQRT: number must be >= 0, got -1")},
      {"SQRT", {num(-0.0)}, num(0)},
      {"SQRT", {num(16)}, num(4)},
      {"SQRTPI", {num(1)}, num(1.7724538509055159)},
      {"SQRTPI", {num(-1)}, err(K::Num, "SQRTPI: number must be >= 0, got -1")},
  });
}

TEST(Arithmetic, AbsAndSign) {
  expect_calls({
      {"SIGN", {num(-0.0)}, num(0)},
      {"SIGN", {boolean(true)}, num(1)},
      {"SIGN", {num(-4)}, num(-1)},
      {"SIGN", {num(NAN)}, num(0)},
      {"ABS", {txt("-3")}, num(3)},
      {"ABS", {num(-0.0)}, num(0)},
      {"ABS", {num(INFINITY)}, err(K::Num, "ABS: result is not a finite number")},
      {"ABS", {err(K::Na, "why")}, err(K::Na, "why")},
      {"ABS", {row({num(1)})}, err(K::Value)},
      {"ABS", {txt("")}, err(K::Value)},
      {"ABS", {txt("1/2/2024")}, num(45293)},
  });
}

TEST(Arithmetic, ProductNumbersSkipTextAndStopAtErrors) {
  const std::vector<CellValue> values = {num(2), boolean(true), txt("3"), empty(), boolean(false)};
  EXPECT_EQ(collect_product_numbers(values), (std::vector<double>{2, 1, 0}));
  const std::vector<CellValue> with_error = {num(2), err(K::Div0, "x"), err(K::Na)};
  EXPECT_EQ(collect_product_numbers(with_error), std::unexpected(K::Div0));
}

}  // namespace
}  // namespace zem::fn
