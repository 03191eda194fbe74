// DATE, TIME, the parts of a serial, DATEVALUE, TIMEVALUE, DAYS, EDATE and EOMONTH.

#include <cmath>

#include "compute/core/crates/compute-functions/src/datetime/date_args.hpp"
#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

CellValue date_scalar(Args args) {
  auto x = date_numbers<3>(args);
  if (!x) return x.error();
  std::int64_t year = to_int32((*x)[0]);
  if (year >= 0 && year <= 1899) year += 1900;
  const std::int64_t m0 = std::int64_t(to_int32((*x)[1])) - 1;
  year += floor_div(m0, 12);
  const std::int32_t month = std::int32_t(floor_mod(m0, 12) + 1);
  const auto out_of_range = [] { return error_message(CellErrorKind::Num, "DATE: resulting date is out of range"); };
  if (year < kFirstYear || year > kLastYear) return out_of_range();
  const std::int64_t first = days_from_civil(year, month, 1);
  const std::int64_t days = first + std::int64_t(to_int32((*x)[2])) - 1;
  const std::int64_t reached = civil_from_days(days).year;
  if (reached < kFirstYear || reached > kLastYear) return out_of_range();
  // Counting forward from before March 1900 runs through the fictitious leap day.
  const bool through_leap_day = before_march_1900(first) && !before_march_1900(days);
  return CellValue::number(double(serial_of_days(days) - (through_leap_day ? 1 : 0)));
}

CellValue date_body(Args args) { return lift_positions(args, date_scalar); }

std::int64_t to_int64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9.2e18) return INT64_MAX;
  if (x <= -9.2e18) return INT64_MIN;
  return std::int64_t(x);
}

CellValue time_body(Args args) {
  auto x = date_numbers<3>(args);
  if (!x) return x.error();
  const __int128 total = __int128(to_int64((*x)[0])) * 3600 + __int128(to_int64((*x)[1])) * 60 + to_int64((*x)[2]);
  if (total < 0) {
    const std::int64_t shown = total < INT64_MIN ? INT64_MIN : std::int64_t(total);
    return error_message(CellErrorKind::Num, "TIME: total seconds must be non-negative, got {}", shown);
  }
  return finish_number(double(total % 86400) / 86400);
}

enum class Field : std::uint8_t { Year, Month, Day };

template <Field P>
CellValue ymd_part(Args args) {
  auto x = date_numbers<1>(args);
  if (!x) return x.error();
  const double serial = (*x)[0];
  constexpr const char* name = P == Field::Year ? "YEAR" : P == Field::Month ? "MONTH" : "DAY";
  if (serial < 0) {
    return error_message(CellErrorKind::Num, "{}: serial number must be non-negative, got {}", name,
                         message_number(serial));
  }
  const value::Ymd d = value::serial_to_ymd(serial);
  return CellValue::number(P == Field::Year ? d.year : P == Field::Month ? d.month : d.day);
}

enum class Clock : std::uint8_t { Hour, Minute, Second };

template <Clock C>
CellValue clock_part(Args args) {
  auto x = date_numbers<1>(args);
  if (!x) return x.error();
  const double fraction = (*x)[0] - std::floor((*x)[0]);
  const double s = std::clamp(std::round(fraction * 86400), 0.0, 4294967295.0);
  const std::uint32_t seconds = std::uint32_t(s);
  if (C == Clock::Hour) return CellValue::number(seconds / 3600);
  return CellValue::number(C == Clock::Minute ? seconds % 3600 / 60 : seconds % 60);
}

// The argument of DATEVALUE and TIMEVALUE as trimmed text.
std::expected<std::string, CellValue> text_of_date(const CellValue& v) {
  if (v.as_error()) return std::unexpected(v);
  auto text = value::to_text(v);
  if (!text) return std::unexpected(CellValue::error(text.error()));
  return std::string(value::trim_unicode_space(*text));
}

CellValue datevalue_body(Args args) {
  auto text = text_of_date(args[0]);
  if (!text) return text.error();
  if (std::optional<double> serial = value::parse_date_text(*text)) return finish_number(*serial);
  if (auto serial = value::parse_datetime_text(*text)) return finish_number(std::floor(*serial));
  return error_message(CellErrorKind::Value, "DATEVALUE: could not parse '{}' as a date", *text);
}

// Reads one or two digits within [low, high].
std::optional<int> clock_field(std::string_view& text, int low, int high) {
  int value = 0;
  std::size_t used = 0;
  for (; used < 2 && used < text.size() && text[used] >= '0' && text[used] <= '9'; ++used) {
    value = value * 10 + (text[used] - '0');
  }
  if (used == 0 || value < low || value > high) return std::nullopt;
  text.remove_prefix(used);
  return value;
}

bool take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Hours and minutes with optional seconds, in 24-hour form or with a blank
// and AM or PM.
std::optional<int> clock_seconds(std::string_view text) {
  const std::size_t blank = text.find(' ');
  const bool marked = blank != std::string_view::npos;
  std::string_view marker = marked ? text.substr(blank + 1) : std::string_view();
  std::string_view clock = text.substr(0, blank);
  auto hour = marked ? clock_field(clock, 1, 12) : clock_field(clock, 0, 23);
  if (!hour || !take(clock, ':')) return std::nullopt;
  auto minute = clock_field(clock, 0, 59);
  if (!minute) return std::nullopt;
  std::optional<int> second = 0;
  if (take(clock, ':')) second = clock_field(clock, 0, 59);
  if (!second || !clock.empty()) return std::nullopt;
  int h = *hour;
  if (marked) {
    if (marker.size() != 2 || (marker[1] != 'M' && marker[1] != 'm')) return std::nullopt;
    const char half = marker[0];
    if (half != 'A' && half != 'a' && half != 'P' && half != 'p') return std::nullopt;
    h = h % 12 + (half == 'P' || half == 'p' ? 12 : 0);
  }
  return h * 3600 + *minute * 60 + *second;
}

CellValue timevalue_body(Args args) {
  auto text = text_of_date(args[0]);
  if (!text) return text.error();
  if (auto seconds = clock_seconds(*text)) return finish_number(double(*seconds) / 86400);
  return error_message(CellErrorKind::Value, "TIMEVALUE: could not parse '{}' as a time", *text);
}

CellValue days_body(Args args) {
  auto x = date_numbers<2>(args);
  if (!x) return x.error();
  return finish_number(double(value::whole_serial((*x)[0]) - value::whole_serial((*x)[1])));
}

template <bool EndOfMonth>
CellValue month_shift(Args args) {
  constexpr const char* name = EndOfMonth ? "EOMONTH" : "EDATE";
  auto x = date_numbers<2>(args);
  if (!x) return x.error();
  const auto start = value::serial_to_date((*x)[0]);
  if (!start) {
    return error_message(CellErrorKind::Num, "{}: invalid start date serial number {}", name, message_number((*x)[0]));
  }
  const std::int32_t months = to_int32((*x)[1]);
  const std::int64_t total = std::int64_t(int(start->year())) * 12 + (unsigned(start->month()) - 1) + months;
  const std::int64_t year = floor_div(total, 12);
  const std::int32_t month = std::int32_t(floor_mod(total, 12) + 1);
  if (year < kFirstYear || year > kLastYear) {
    if (EndOfMonth) {
      return error_message(CellErrorKind::Num, "EOMONTH: could not construct end-of-month date for {}-{}", year, month);
    }
    return error_message(CellErrorKind::Num, "EDATE: could not compute date after adding {} months", months);
  }
  const std::int32_t length = month_length(year, month);
  const std::int32_t day = EndOfMonth ? length : std::min<std::int32_t>(std::int32_t(unsigned(start->day())), length);
  const std::int64_t serial = serial_of_days(days_from_civil(year, month, day));
  if (serial <= 0) return error_message(CellErrorKind::Num, "{}: resulting date is before the epoch", name);
  return CellValue::number(double(serial));
}

CellValue edate_body(Args args) { return lift_positions(args, month_shift<false>); }
CellValue eomonth_body(Args args) { return lift_positions(args, month_shift<true>); }

constexpr FunctionBody kBodies[] = {
    {"DATE", date_body},
    {"TIME", time_body},
    {"YEAR", ymd_part<Field::Year>},
    {"MONTH", ymd_part<Field::Month>},
    {"DAY", ymd_part<Field::Day>},
    {"HOUR", clock_part<Clock::Hour>},
    {"MINUTE", clock_part<Clock::Minute>},
    {"SECOND", clock_part<Clock::Second>},
    {"DATEVALUE", datevalue_body},
    {"TIMEVALUE", timevalue_body},
    {"DAYS", days_body},
    {"EDATE", edate_body},
    {"EOMONTH", eomonth_body},
};

}  // namespace

std::span<const FunctionBody> date_construction_bodies() { return kBodies; }

}  // namespace zem::fn
