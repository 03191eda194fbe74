#include <gtest/gtest.h>

#include "compute/core/crates/compute-functions/tests/support.hpp"

namespace zem::fn {
namespace {

using namespace testing;
using K = CellErrorKind;

TEST(Rounding, HalvesSnapAndDigits) {
  expect_calls({
      {"ROUND", {num(2.675), num(2)}, num(2.68)},
      {"ROUND", {num(1.005), num(2)}, num(1.01)},
      {"ROUND", {num(0.285), num(2)}, num(0.29)},
      {"ROUND", {num(0.1 + 0.2), num(15)}, num(0.3)},
      {"ROUND", {num(2.5), num(0)}, num(3)},
      {"ROUND", {num(-2.5), num(0)}, num(-3)},
      {"ROUND", {num(1234.5678), num(-2)}, num(1200)},
      {"ROUND", {num(2.5)}, num(3)},
      {"ROUND", {num(2.5), num(0.9)}, num(3)},
      {"ROUND", {num(1234), num(-2.7)}, num(1200)},
      {"ROUND", {num(1.26), txt("1")}, num(1.3)},
      {"ROUND", {num(1.26), boolean(true)}, num(1.3)},
      {"ROUND", {num(1e308), num(2)}, num(1e308)},
      {"ROUNDUP", {num(1e308), num(2)}, num(1e308)},
      {"ROUND", {num(5), num(1e6)}, num(5)},
      {"ROUND", {num(5), num(-400)}, err(K::Num, "ROUND: result overflow for value 5 with -400 digits")},
      {"ROUND", {num(5), num(-309)}, err(K::Num, "ROUND: result overflow for value 5 with -309 digits")},
      {"ROUND", {num(5), num(-1e6)}, err(K::Num, "ROUND: result overflow for value 5 with -1000000 digits")},
      {"ROUND", {num(0), num(400)}, err(K::Num, "ROUND: result overflow for value 0 with 400 digits")},
      {"ROUND", {num(-0.4)}, num(0)},
      {"TRUNC", {num(-0.5)}, num(0)},
      {"ROUNDUP", {num(-2.1), num(0)}, num(-3)},
      {"ROUNDDOWN", {num(-2.9), num(0)}, num(-2)},
      {"ROUNDUP", {num(0.30000000000000004), num(1)}, num(0.4)},
      {"TRUNC", {num(8.96), num(1)}, num(8.9)},
      {"TRUNC", {num(5), num(-400)}, err(K::Num, "TRUNC: result overflow for value 5 with -400 digits")},
      {"ROUND", {txt("x"), err(K::Na, "d")}, err(K::Na, "d")},
      {"ROUND", {txt("x"), num(1)}, err(K::Value)},
  });
}

TEST(Rounding, MultiplesAndSignificance) {
  expect_calls({
      {"MROUND", {num(10), num(3)}, num(9)},
      {"MROUND", {num(-10), num(-3)}, num(-9)},
      {"MROUND", {num(7.5), num(5)}, num(10)},
      {"MROUND", {num(5), num(0)}, num(0)},
      {"MROUND", {num(0), num(-2)}, num(0)},
      {"MROUND", {num(0.3), num(0.1)}, num(0.30000000000000004)},
      {"MROUND", {num(5), num(-2)}, err(K::Num, "MROUND: number (5) and multiple (-2) must have the same sign")},
      {"CEILING", {num(5), num(0)}, num(0)},
      {"FLOOR", {num(5), num(0)}, err(K::Div0, "FLOOR: significance cannot be zero")},
      {"FLOOR", {num(5), empty()}, err(K::Div0, "FLOOR: significance cannot be zero")},
      {"CEILING", {num(5), boolean(false)}, num(0)},
      {"CEILING", {num(2.5), num(-1)}, err(K::Num, "CEILING: positive number (2.5) cannot have negative significance (-1)")},
      {"CEILING", {num(-2.5), num(2)}, num(-2)},
      {"CEILING", {num(-2.5), num(1)}, num(-2)},
      {"CEILING", {num(-2.5), num(-1)}, num(-3)},
      {"FLOOR", {num(-2.5), num(1)}, num(-3)},
      {"FLOOR", {num(-2.5), num(-1)}, num(-2)},
      {"FLOOR.MATH", {num(-2.5)}, num(-3)},
      {"FLOOR.MATH", {num(-2.5), num(1), num(1)}, num(-2)},
      {"CEILING.MATH", {num(-2.5)}, num(-2)},
      {"CEILING.MATH", {num(-2.5), num(1), num(1)}, num(-3)},
      {"CEILING.MATH", {num(2.5), num(-2)}, num(4)},
      {"FLOOR.MATH", {num(0), err(K::Na)}, num(0)},
      {"FLOOR.MATH", {num(-1e-320), num(1)}, num(0)},
      {"CEILING.MATH", {num(1e300), num(1e-300)},
       err(K::Num, std::string("CEILING.MATH: magnitude mismatch between value 1") + std::string(300, '0') +
                       " and significance 0." + std::string(299, '0') + "1")},
      {"CEILING.PRECISE", {num(-4.1), num(-2)}, num(-4)},
      {"ISO.CEILING", {num(4.1)}, num(5)},
      {"CEILING.PRECISE", {num(1e308), num(1e-10)},
       err(K::Num, "CEILING.PRECISE: result overflow for value 1" + std::string(308, '0') +
                       " with significance 0.0000000001")},
  });
}

TEST(Rounding, WholeNumbersAndParity) {
  expect_calls({
      {"EVEN", {num(1.5)}, num(2)},
      {"EVEN", {num(-1)}, num(-2)},
      {"EVEN", {num(0)}, num(0)},
      {"EVEN", {boolean(false)}, num(0)},
      {"ODD", {num(1.5)}, num(3)},
      {"ODD", {num(2)}, num(3)},
      {"ODD", {num(-2)}, num(-3)},
      {"ODD", {num(0)}, num(1)},
      {"ODD", {empty()}, num(1)},
      {"INT", {num(-1.5)}, num(-2)},
      {"INT", {txt(" 7.9 ")}, num(7)},
      {"INT", {txt("abc")}, err(K::Value)},
      {"INT", {txt("2024-01-15")}, num(45306)},
      {"INT", {err(K::Ref, "r")}, err(K::Ref, "r")},
  });
}

}  // namespace
}  // namespace zem::fn
