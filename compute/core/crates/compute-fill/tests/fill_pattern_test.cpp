#include <gtest/gtest.h>

#include <random>

#include "compute/core/crates/compute-fill/src/fill_series.hpp"
#include "compute/core/crates/compute-fill/src/fill_text.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"

namespace zem::fill {
namespace {

using value::CellValue;

CellValue n(double x) { return CellValue::number(x); }
CellValue t(const char* s) { return CellValue::text(s); }

FillPattern pattern(FillPatternType type) {
  FillPattern p;
  p.type = type;
  return p;
}
FillPattern stepped(FillPatternType type, double step) {
  FillPattern p = pattern(type);
  p.step = step;
  return p;
}
FillPattern dated(DateUnit unit, double step) {
  FillPattern p = stepped(FillPatternType::date, step);
  p.date_unit = unit;
  return p;
}
FillPattern timed(TimeUnit unit, double step) {
  FillPattern p = stepped(FillPatternType::time, step);
  p.time_unit = unit;
  return p;
}
FillPattern indexed(FillPatternType type, std::int64_t start) {
  FillPattern p = pattern(type);
  p.start_index = start;
  return p;
}
FillPattern numbered(const char* prefix, double step, std::uint32_t width) {
  FillPattern p = stepped(FillPatternType::textWithNumber, step);
  p.prefix = prefix;
  p.zero_padding = width > 0;
  p.width = width;
  return p;
}

const std::vector<CustomList> kLists = {{"Team", {"Red", "Green", "Blue"}}};

FillPattern detect(std::vector<CellValue> values) { return detect_fill_pattern(values, kLists, NameLists::english()); }

TEST(FillPattern, DetectsTheFirstMatchingContinuation) {
  FillPattern ordinal = stepped(FillPatternType::ordinal, 1);
  ordinal.start_index = 1;
  FillPattern custom = indexed(FillPatternType::customList, 1);
  custom.list_name = "Team";
  FillPattern growth = pattern(FillPatternType::growth);
  growth.ratio = 2;
  const std::vector<std::pair<std::vector<CellValue>, FillPattern>> cases = {
      {{n(1), n(2), n(3)}, dated(DateUnit::day, 1)},
      {{n(0.5), n(1.5)}, stepped(FillPatternType::linear, 1)},
      {{n(1), n(32)}, dated(DateUnit::day, 31)},
      {{n(1), n(32), n(61)}, dated(DateUnit::month, 1)},
      {{n(value::ymd_to_serial(2020, 3, 4)), n(value::ymd_to_serial(2022, 3, 4)),
        n(value::ymd_to_serial(2024, 3, 4))},
       dated(DateUnit::year, 2)},
      {{n(1.5), n(3)}, dated(DateUnit::day, 2)},
      // Day numbers (serial mod 7) 5 then 1, three days apart.
      {{n(5), n(8)}, dated(DateUnit::weekday, 3)},
      {{n(6), n(9)}, dated(DateUnit::day, 3)},
      {{n(0.25), n(0.5)}, timed(TimeUnit::hour, 6)},
      {{n(0.25), n(0.2604166)}, timed(TimeUnit::minute, 15)},
      {{t("Mon"), t("Tue")}, indexed(FillPatternType::weekdayShort, 1)},
      {{t(" friday "), t("SATURDAY")}, indexed(FillPatternType::weekday, 5)},
      {{t("Sunday"), t("Mon")}, pattern(FillPatternType::copy)},
      {{t("May"), t("Jun")}, pattern(FillPatternType::copy)},
      {{t("Nov"), t("Dec"), t("Jan")}, indexed(FillPatternType::monthShort, 10)},
      {{t("Q4"), t("Q1")}, indexed(FillPatternType::quarter, 3)},
      {{t("Q1")}, numbered("Q", 1, 0)},
      {{t("1st"), t("2nd")}, ordinal},
      {{t("1th")}, pattern(FillPatternType::copy)},
      {{t("Item 9"), t("Item 10")}, numbered("Item ", 1, 0)},
      {{t("Item 01"), t("Item 02")}, numbered("Item ", 1, 2)},
      {{t("Item 7")}, numbered("Item ", 1, 0)},
      {{t("Item 07")}, numbered("Item ", 1, 2)},
      {{t("Item 5"), t("Item 5")}, pattern(FillPatternType::copy)},
      {{t("x99999999999999999999")}, pattern(FillPatternType::copy)},
      {{t("green"), t("BLUE ")}, custom},
      {{n(2), n(4), n(8)}, growth},
      {{n(0), n(1), n(3)}, pattern(FillPatternType::copy)},
      {{n(5), n(5), n(5)}, stepped(FillPatternType::linear, 0)},
      {{n(7)}, pattern(FillPatternType::copy)},
      {{n(1), t("a")}, pattern(FillPatternType::copy)},
      {{CellValue::boolean(true), CellValue::boolean(false)}, pattern(FillPatternType::copy)},
  };
  for (const auto& [values, expected] : cases) {
    std::string line;
    for (const CellValue& v : values) line += value::debug_text(v) + " ";
    EXPECT_EQ(detect(values), expected) << line;
  }
}

std::vector<CellValue> series(const FillPattern& p, std::vector<CellValue> values, std::size_t count, int sign = 1) {
  return fill_series(p, values, count, sign, NameLists::english(), kLists);
}

TEST(FillSeries, ContinuesFromTheValueNextToTheFilledCells) {
  FillPattern growth = pattern(FillPatternType::growth);
  growth.ratio = 2;
  FillPattern custom = pattern(FillPatternType::customList);
  custom.list_name = "Team";
  const CellValue bad = CellValue::error(value::CellErrorKind::Value);
  const double jan31 = value::ymd_to_serial(2024, 1, 31);
  const double friday = 45296;  // 2024-01-05
  const double monday = friday + 3;
  struct Case {
    FillPattern p;
    std::vector<CellValue> values;
    int sign;
    std::vector<CellValue> expected;
  };
  const std::vector<Case> cases = {
      {stepped(FillPatternType::linear, 1), {n(1), n(2)}, 1, {n(3), n(4), n(5)}},
      {stepped(FillPatternType::linear, 1), {n(1), n(2)}, -1, {n(0), n(-1), n(-2)}},
      {growth, {n(2), n(4)}, 1, {n(8), n(16)}},
      {growth, {n(2), n(4)}, -1, {n(1), n(0.5)}},
      {stepped(FillPatternType::linear, 1e308), {n(1e308)}, 1, {bad, bad}},
      {dated(DateUnit::month, 1), {n(jan31)}, 1,
       {n(value::ymd_to_serial(2024, 2, 29)), n(value::ymd_to_serial(2024, 3, 29))}},
      {dated(DateUnit::year, 1), {n(value::ymd_to_serial(2024, 2, 29))}, 1,
       {n(value::ymd_to_serial(2025, 2, 28))}},
      {dated(DateUnit::weekday, 1), {n(friday)}, 1, {n(monday), n(monday + 1)}},
      {dated(DateUnit::weekday, 1), {n(monday)}, -1, {n(friday), n(friday - 1)}},
      {dated(DateUnit::weekday, 6), {n(monday)}, 1, {n(monday + 8)}},
      {dated(DateUnit::day, 0), {n(12)}, 1, {n(12), n(12)}},
      {timed(TimeUnit::hour, 6), {n(0.25)}, 1, {n(0.5), n(0.75), n(1.0)}},
      {indexed(FillPatternType::weekdayShort, 6), {t("Sat")}, 1, {t("Sun"), t("Mon")}},
      {indexed(FillPatternType::weekdayShort, 0), {t("Sun")}, -1, {t("Sat"), t("Fri")}},
      {indexed(FillPatternType::month, 11), {t("december")}, 1, {t("January")}},
      {indexed(FillPatternType::quarter, 0), {t("Q1"), t("Q2")}, 1, {t("Q3"), t("Q4"), t("Q1")}},
      {indexed(FillPatternType::quarter, 2), {t("Q3"), t("Q4")}, -1, {t("Q2"), t("Q1"), t("Q4")}},
      {stepped(FillPatternType::ordinal, 1), {t("3rd")}, 1, {t("4th"), t("5th")}},
      {stepped(FillPatternType::ordinal, 1), {t("10th")}, 1, {t("11th"), t("12th"), t("13th"), t("14th")}},
      {stepped(FillPatternType::ordinal, 1), {t("20th")}, 1, {t("21st"), t("22nd"), t("23rd")}},
      {stepped(FillPatternType::ordinal, 1), {t("1st")}, -1, {t("0th"), t("-1st")}},
      {numbered("Item ", 1, 2), {t("Item 09")}, 1, {t("Item 10"), t("Item 11")}},
      {numbered("Item ", 1, 2), {t("Item 01")}, -1, {t("Item 00"), t("Item -1")}},
      {numbered("", 1, 3), {t("0")}, -1, {t("0-1")}},
      {stepped(FillPatternType::linear, 1), {t("a"), t("b")}, 1, {t("a"), t("b"), t("a")}},
      {custom, {t("rED")}, 1, {t("Green"), t("Blue"), t("Red")}},
      {custom, {t(" Red")}, 1, {t(" Red"), t(" Red")}},
      {pattern(FillPatternType::copy), {t("x"), t("y")}, -1, {t("x"), t("y"), t("x")}},
  };
  for (const Case& c : cases) {
    const auto got = series(c.p, c.values, c.expected.size(), c.sign);
    ASSERT_EQ(got.size(), c.expected.size()) << pattern_type_word(c.p.type);
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(value::debug_text(got[k]), value::debug_text(c.expected[k])) << pattern_type_word(c.p.type) << " #" << k;
  }
}

TEST(FillSeries, HugeStepsStayBounded) {
  // A working-day step of two billion costs constant work per element.
  const auto weekdays = series(dated(DateUnit::weekday, 2e9), {n(45296)}, 1000);
  ASSERT_EQ(weekdays.size(), 1000u);
  EXPECT_NE(weekdays.back().as_number(), nullptr);
  // Far beyond the calendar the months become errors, not wrapped years.
  const auto years = series(dated(DateUnit::year, 2147483647), {n(1)}, 3);
  EXPECT_EQ(years[1], CellValue::error(value::CellErrorKind::Value));
  const auto ordinals = series(stepped(FillPatternType::ordinal, 9e18), {t("1st")}, 2);
  EXPECT_EQ(ordinals[1], CellValue::error(value::CellErrorKind::Value));
  EXPECT_TRUE(series(stepped(FillPatternType::linear, 1), {n(1)}, 0).empty());
}

// Random lines built from each kind of continuation: whenever detection names
// a continuation, generating from the line's first value gives back the rest.
TEST(FillPattern, DetectedPatternRegeneratesItsLine) {
  std::mt19937_64 random(20261218);
  auto pick = [&](int lo, int hi) { return int(std::uniform_int_distribution<int>(lo, hi)(random)); };
  const auto& names = NameLists::english();
  int continued = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int length = pick(2, 7);
    const int start = pick(-50, 3000);
    const int step = pick(-9, 9);
    std::vector<CellValue> line;
    for (int i = 0; i < length; ++i) {
      const int k = start + step * i;
      switch (trial % 8) {
        case 0: line.push_back(n(k)); break;
        case 1: {
          const int month = ((k % 12) + 12) % 12;
          const int year = 2000 + (k - month) / 12;
          line.push_back(n(value::ymd_to_serial(year, month + 1, 1 + std::abs(start) % 28)));
          break;
        }
        case 2: line.push_back(t(names.days[std::size_t(((k % 7) + 7) % 7)].c_str())); break;
        case 3: line.push_back(t(names.short_months[std::size_t(((k % 12) + 12) % 12)].c_str())); break;
        case 4: line.push_back(t(("Q" + std::to_string(((k % 4) + 4) % 4 + 1)).c_str())); break;
        case 5: line.push_back(t((std::to_string(std::abs(k)) + std::string(ordinal_suffix(std::abs(k)))).c_str())); break;
        case 6: line.push_back(t(("Lot " + std::to_string(std::abs(k))).c_str())); break;
        default: line.push_back(n(std::ldexp(3.0, std::abs(step) * i % 40))); break;
      }
    }
    const FillPattern p = detect(line);
    // A working-day series is recognised by calendar days but continues by
    // working days, so it does not give its line back.
    if (p.type == FillPatternType::copy || p.date_unit == DateUnit::weekday) continue;
    ++continued;
    const auto again = series(p, {line.front()}, line.size() - 1);
    for (std::size_t i = 1; i < line.size(); ++i)
      ASSERT_EQ(value::debug_text(again[i - 1]), value::debug_text(line[i]))
          << "trial " << trial << " type " << pattern_type_word(p.type) << " at " << i;
  }
  EXPECT_GT(continued, 1500);
}

}  // namespace
}  // namespace zem::fill
