#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::value {
namespace {

using namespace std::chrono;

double serial_of(int y, unsigned m, unsigned d) { return date_to_serial(year_month_day{year{y}, month{m}, day{d}}); }

TEST(DateSerial, YmdToSerialAcrossTheLeapDayQuirk) {
  const struct {
    int y, m, d;
    double serial;
  } cases[] = {{1900, 1, 1, 1},         {1900, 2, 28, 59},      {1900, 3, 1, 61},         {1970, 1, 1, 25569},
               {2000, 1, 1, 36526},     {2024, 1, 1, 45292},    {9999, 12, 31, 2958465},  {2024, 1, 15, 45306},
               {2024, 0, 10, 45301},    {2024, 1, 0, 45291},    {2024, 2, 30, 45352},     {1900, 1, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(ymd_to_serial(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
  EXPECT_EQ(checked_ymd_to_serial(1900, 2, 29), std::nullopt);
  EXPECT_EQ(checked_ymd_to_serial(2000, 2, 29), 36585);
  EXPECT_EQ(checked_ymd_to_serial(10000, 1, 1), std::nullopt);
  EXPECT_EQ(checked_ymd_to_serial(2024, 13, 1), std::nullopt);
}

TEST(DateSerial, InvalidMonthIsABrokenPrecondition) {
  try {
    days_in_month(2024, 13);
    FAIL();
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.message(), "days_in_month: invalid month 13 (must be 1..=12)");
  }
  EXPECT_THROW(ymd_to_serial(2024, 14, 1), FatalFault);
}

TEST(DateSerial, SerialToYmd) {
  const struct {
    double serial;
    Ymd date;
  } cases[] = {{0, {1900, 1, 0}},         {31, {1900, 1, 31}},       {32, {1900, 2, 1}},
               {59, {1900, 2, 28}},       {60, {1900, 2, 29}},       {61, {1900, 3, 1}},
               {45306.75, {2024, 1, 15}}, {-1, {9999, 12, 31}},      {3000000, {10113, 9, 19}},
               {3000001, {9999, 12, 31}}, {NAN, {1900, 1, 0}},       {1e300, {9999, 12, 31}}};
  for (const auto& c : cases) EXPECT_EQ(serial_to_ymd(c.serial), c.date) << c.serial;
}

TEST(DateSerial, CalendarDates) {
  EXPECT_EQ(serial_of(1899, 12, 31), 0);
  EXPECT_EQ(serial_of(1900, 2, 28), 59);
  EXPECT_EQ(serial_of(1900, 3, 1), 61);
  EXPECT_EQ(serial_of(1899, 12, 30), -1);
  EXPECT_EQ(serial_to_date(-0.5), std::nullopt);
  EXPECT_EQ(serial_to_date(0.5), (year_month_day{year{1899}, December, day{31}}));
  EXPECT_EQ(serial_to_date(60), (year_month_day{year{1900}, March, day{1}}));
  EXPECT_EQ(serial_to_date(45306), (year_month_day{year{2024}, January, day{15}}));
}

TEST(DateText, DateForms) {
  for (const char* text : {"2024-01-15", "1/15/2024", "01/15/2024", "1-15-2024", "15-Jan-2024", "15-january-24",
                           "Jan 15, 2024", "January 15 2024", "jan15,2024", "1/15/24", "Janxyz 15 2024"}) {
    EXPECT_EQ(parse_date_text(text), 45306) << text;
  }
  const struct {
    const char* text;
    double serial;
  } cases[] = {{"1/15/29", 47133}, {"1/15/30", 10973}, {"2024-1-5", 45296},      {"2/29/2000", 36585},
               {"12/31/9999", 2958465}, {"1/1/1900", 1}, {"2/28/1900", 59},       {"3/1/1900", 61},
               {"  1/1/2000  ", 36526}};
  for (const auto& c : cases) EXPECT_EQ(parse_date_text(c.text), c.serial) << c.text;
  for (const char* text : {"2/29/1900", "15 Jan 2024", "2024/01/15", "Jan 2024", "13/1/2024", "45306",
                           "2024-01-15T10:30", "", "1/15-2024", "Ja 15 2024", "99999999999/1/1"}) {
    EXPECT_EQ(parse_date_text(text), std::nullopt) << text;
  }
  EXPECT_EQ(parse_date_only_text("x").error().expected, "date");
}

TEST(DateText, TimeForms) {
  const struct {
    const char* text;
    double fraction;
  } cases[] = {{"10:30", 0.4375},   {"10:30 PM", 0.9375}, {"10:30pm", 0.9375},
               {"12:00 AM", 0},     {"12:00 PM", 0.5},    {"1:2:3 PM", (3 + (2 * 60 + 13 * 3600.0)) / 86400},
               {"23:59:59", 86399.0 / 86400}};
  for (const auto& c : cases) EXPECT_EQ(parse_time_text(c.text), c.fraction) << c.text;
  for (const char* text : {"0:30 am", "24:00", "10:60", "10:30:", "10", "10:30 xm", "10:30:60"}) {
    auto result = parse_time_text(text);
    ASSERT_FALSE(result.has_value()) << text;
    EXPECT_EQ(result.error().input, text);
    EXPECT_EQ(result.error().expected, "time");
  }
}

TEST(DateText, DateTimeForms) {
  EXPECT_EQ(parse_datetime_text("2024-01-15 10:30"), 45306.4375);
  EXPECT_EQ(parse_datetime_text("1/15/2024  7:05 PM"), 45306 + 68700.0 / 86400);
  EXPECT_EQ(parse_datetime_text("Jan 15, 2024 10:30"), 45306.4375);
  EXPECT_EQ(parse_datetime_text("2024-01-15").error().expected, "datetime");
  EXPECT_EQ(parse_date_time_text("2024-01-15"), 45306);
  EXPECT_EQ(parse_date_time_text("2024-01-15 12:00"), 45306.5);
  EXPECT_EQ(parse_date_time_text("12:00"), 0.5);
  EXPECT_EQ(parse_date_time_text("noon"), std::nullopt);
}

TEST(DayCount, Days360AndYearFraction) {
  EXPECT_EQ(days360(0, serial_of(2024, 1, 31), serial_of(2024, 3, 31)), 60);
  EXPECT_EQ(days360(0, serial_of(2024, 2, 29), serial_of(2024, 3, 31)), 30);
  EXPECT_EQ(days360(0, serial_of(2024, 1, 29), serial_of(2024, 3, 31)), 62);
  EXPECT_EQ(days360(0, serial_of(2023, 2, 28), serial_of(2024, 2, 29)), 360);
  EXPECT_EQ(days360(4, serial_of(2024, 2, 29), serial_of(2024, 3, 31)), 31);

  EXPECT_DOUBLE_EQ(year_fraction(1, serial_of(2023, 6, 1), serial_of(2024, 6, 1)), 366.0 / 365);
  EXPECT_DOUBLE_EQ(year_fraction(1, serial_of(2024, 1, 1), serial_of(2024, 7, 1)), 182.0 / 366);
  EXPECT_DOUBLE_EQ(year_fraction(1, serial_of(2022, 1, 1), serial_of(2024, 1, 1)), 2);
  EXPECT_EQ(year_fraction(1, serial_of(2024, 1, 1), serial_of(2023, 1, 1)), 0);
  EXPECT_DOUBLE_EQ(year_fraction(2, 0, 90), 0.25);
  EXPECT_DOUBLE_EQ(year_fraction(3, 0, 73), 0.2);
  EXPECT_DOUBLE_EQ(year_fraction(0, serial_of(2024, 1, 31), serial_of(2024, 3, 31)), 60.0 / 360);
  EXPECT_DOUBLE_EQ(year_fraction(4, serial_of(2024, 2, 29), serial_of(2024, 3, 31)), 31.0 / 360);
}

}  // namespace
}  // namespace zem::value
