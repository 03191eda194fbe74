#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/compute-functions/src/helpers/calendar.hpp"
#include "compute/core/crates/compute-functions/src/helpers/values.hpp"
#include "compute/core/crates/compute-functions/tests/support.hpp"

namespace zem::fn {
namespace {

using namespace testing;
using namespace std::chrono;
using K = CellErrorKind;

constexpr WeekendMask kSatSun = {false, false, false, false, false, true, true};

TEST(SharedRoutines, NumberArgumentCoercion) {
  const std::vector<CellValue> args = {txt(" 12 "), txt("1/2/2024"), txt("abc"), err(K::Na, "why"), row({num(1)}),
                                       boolean(true), empty(), txt(""), txt("1e999")};
  const struct {
    std::size_t index;
    std::expected<double, CellValue> result;
  } cases[] = {
      {0, 12.0},
      {1, 45293.0},
      {2, std::unexpected(err(K::Value))},
      {3, std::unexpected(err(K::Na, "why"))},
      {4, std::unexpected(err(K::Value))},
      {5, 1.0},
      {6, 0.0},
      {7, std::unexpected(err(K::Value))},
      {8, std::unexpected(err(K::Value))},
      {20, 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(coerce_number_arg(args, c.index), c.result) << c.index;
}

TEST(SharedRoutines, WorkdayStepsOverWeekendsAndHolidays) {
  const year_month_day friday = 2024y / January / 5;
  EXPECT_EQ(workday_step(friday, 1, kSatSun, {}), 2024y / January / 8);
  EXPECT_EQ(workday_step(2024y / January / 8, -1, kSatSun, {}), friday);
  EXPECT_EQ(workday_step(friday, 0, kSatSun, {}), friday);
  const double monday = 45299;  // 2024-01-08
  const std::vector<double> holidays = {monday + 0.3};
  EXPECT_EQ(workday_step(friday, 1, kSatSun, holidays), 2024y / January / 9);
  EXPECT_EQ(workday_step(friday, 5, {true, true, true, true, true, true, true}, {}), std::nullopt);
  // Backwards across the start of the serials: 0 and below never count.
  EXPECT_EQ(workday_step(1900y / January / 2, -3, WeekendMask{}, {}), std::nullopt);
  // Serial 60, the 29 February 1900 that never was, reads as 1 March.
  EXPECT_EQ(workday_step(1900y / February / 28, 1, WeekendMask{}, {}), 1900y / March / 1);
  EXPECT_EQ(workday_step(1900y / February / 28, 2, WeekendMask{}, {}), 1900y / March / 1);
  EXPECT_EQ(workday_step(1900y / February / 28, 3, WeekendMask{}, {}), 1900y / March / 2);
  // Before 1900 the serials are 0 and below: they never count, 1900-01-01 is the first day that does.
  EXPECT_EQ(workday_step(1899y / December / 30, 2, WeekendMask{}, {}), 1900y / January / 2);
  EXPECT_EQ(workday_step(1800y / January / 1, 1, WeekendMask{}, {}), std::nullopt);
}

TEST(SharedRoutines, AverageYearLengthAndColumnLetters) {
  EXPECT_EQ(average_year_length(2023y / January / 1, 2024y / December / 31), 365.5);
  EXPECT_EQ(average_year_length(2000y / January / 1, 2000y / June / 1), 366);
  EXPECT_EQ(average_year_length(1900y / January / 1, 1900y / June / 1), 365);
  EXPECT_EQ(average_year_length(1899y / January / 1, 1900y / June / 1), 365);
  EXPECT_TRUE(std::isnan(average_year_length(2024y / January / 1, 2023y / June / 1)));
  const struct {
    std::uint32_t index;
    std::string_view letters;
  } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}, {4294967295u, "MWLQKWV"}};
  for (const auto& c : cases) EXPECT_EQ(column_letters(c.index), c.letters) << c.index;
}

TEST(SharedRoutines, FlattenAndCollect) {
  const CellValue grid = CellValue::array({num(1), num(2), num(3), num(4)}, 2);
  const std::vector<CellValue> args = {num(0), grid, txt("x"), empty(), row({})};
  EXPECT_EQ(flatten_values(args), (std::vector<CellValue>{num(0), num(1), num(2), num(3), num(4), txt("x"), empty()}));
  const std::vector<CellValue> texts = {txt("12"), txt(" 3.5 "), txt("abc"), txt(""), txt("   "), boolean(true), empty()};
  EXPECT_EQ(collect_numbers_coercing_text(texts), (std::vector<double>{12, 3.5, 0, 0, 1}));
  const std::vector<CellValue> with_error = {num(1), err(K::Div0, "m"), num(2)};
  EXPECT_EQ(collect_numbers_coercing_text(with_error), std::unexpected(K::Div0));
  EXPECT_EQ(collect_numbers(with_error), std::unexpected(K::Div0));
  EXPECT_EQ(message_number(1e-7), "0.0000001");
  EXPECT_EQ(message_number(-1.5), "-1.5");
  EXPECT_EQ(message_number(NAN), "NaN");
}

TEST(Moments, KurtosisSkewnessAndMaxA) {
  EXPECT_EQ(call("KURT", {num(1), num(2), num(3)}), err(K::Div0, "KURT: need at least 4 data points, got 3"));
  EXPECT_EQ(call("KURT", {row({num(2), num(2), num(2), num(2)})}),
            err(K::Div0, "KURT: standard deviation is zero (all values identical)"));
  EXPECT_NEAR(*call("KURT", {num(1), num(2), num(3), num(4)}).as_number(), -1.2, 1e-12);
  EXPECT_EQ(call("SKEW", {num(1), num(2), num(3)}), num(0));
  EXPECT_EQ(call("SKEW", {txt("1"), txt("2"), txt("3"), num(4)}),
            err(K::Div0, "SKEW: need at least 3 data points, got 1"));
  EXPECT_EQ(call("SKEW.P", {num(5)}), err(K::Div0, "SKEW.P: need at least 2 data points"));
  EXPECT_EQ(call("SKEW.P", {num(5), num(5)}), num(0));
  EXPECT_EQ(call("SKEW.P", {txt("a")}), err(K::Div0, "SKEW.P: need at least 1 data point"));
  EXPECT_NEAR(*call("SKEW.P", {num(1), num(2), num(10)}).as_number(), 0.674555484545766, 1e-12);
  for (std::string_view name : {"KURT", "SKEW", "SKEW.P", "MAXA"}) {
    EXPECT_EQ(call(name, {num(1), row({num(2), err(K::Ref, "m")}), num(3), num(4)}), err(K::Ref)) << name;
  }
  EXPECT_EQ(call("MAXA", {num(-5), txt("abc")}), num(0));
  EXPECT_EQ(call("MAXA", {num(-5), boolean(true)}), num(1));
  EXPECT_EQ(call("MAXA", {num(-5), txt("")}), num(-5));
  EXPECT_EQ(call("MAXA", {empty(), row({empty()})}), num(0));
}

TEST(Moments, PairedSums) {
  const CellValue xs = row({num(1), num(2), num(3)});
  EXPECT_EQ(call("SUMXMY2", {xs, row({num(2), num(2), num(2)})}), num(2));
  EXPECT_EQ(call("SUMXMY2", {xs, row({num(2), num(2)})}),
            err(K::Value, "SUMXMY2: arrays must be same size, got 3 and 2"));
  EXPECT_EQ(call("SUMX2MY2", {xs, row({num(1), txt("x"), num(1)})}), err(K::Value));
  EXPECT_EQ(call("SUMX2MY2", {xs, row({num(1), empty(), num(1)})}), num(12));
  EXPECT_EQ(call("SUMX2PY2", {num(3), num(4)}), num(25));
  EXPECT_EQ(call("SUMX2PY2", {row({}), row({})}), num(0));
  EXPECT_EQ(call("SUMX2PY2", {err(K::Na, "a"), err(K::Ref)}), err(K::Na, "a"));
  EXPECT_EQ(call("SUMX2PY2", {row({err(K::Num, "b")}), num(1)}), err(K::Num));
  // A 2x3 and a 3x2 pair up element by element in row order.
  EXPECT_EQ(call("SUMXMY2", {CellValue::array({num(1), num(2), num(3), num(4), num(5), num(6)}, 3),
                             CellValue::array({num(1), num(2), num(3), num(4), num(5), num(7)}, 2)}),
            num(1));
  EXPECT_EQ(call("SUMX2PY2", {num(1e200), num(1e200)}), err(K::Num));
}

}  // namespace
}  // namespace zem::fn
