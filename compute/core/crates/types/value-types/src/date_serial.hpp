#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

// Dates as serial numbers of the 1900 date system: serial 1 is 1900-01-01 and
// serial 60 stands for the 29 February 1900 that never was.
namespace zem::value {

struct Ymd {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  friend bool operator==(Ymd, Ymd) = default;
};

// A text that is not of the expected form: "date", "time" or "datetime".
struct DateTextError {
  std::string input;
  std::string_view expected;
};

bool is_leap_year(std::int64_t year);
// Months outside 1..12 are a broken precondition.
std::int32_t days_in_month(std::int32_t year, std::int32_t month);

// The day is not checked against the month (day 0 is the previous month's last).
double ymd_to_serial(std::int32_t year, std::int32_t month, std::int32_t day);
// None unless 1900 <= year <= 9999 and the month and day exist.
std::optional<double> checked_ymd_to_serial(std::int32_t year, std::int32_t month, std::int32_t day);
// The serial rounded down to whole days; NaN gives 0 and values beyond the
// signed 64-bit range hold at its limits.
std::int64_t whole_serial(double serial);
Ymd serial_to_ymd(double serial);

double date_to_serial(std::chrono::year_month_day date);
std::optional<std::chrono::year_month_day> serial_to_date(double serial);

std::optional<double> parse_date_text(std::string_view text);
std::expected<double, DateTextError> parse_time_text(std::string_view text);
std::expected<double, DateTextError> parse_datetime_text(std::string_view text);
std::expected<double, DateTextError> parse_date_only_text(std::string_view text);
// A date, a date with a time, or a time, whichever reads first.
std::optional<double> parse_date_time_text(std::string_view text);

// 30/360 day count; method 4 is the European method, any other the US (NASD) one.
double days360(int method, double start, double end);
// Fraction of a year by day-count basis 0..4 (the caller checks the basis).
double year_fraction(int basis, double start, double end);

}  // namespace zem::value
