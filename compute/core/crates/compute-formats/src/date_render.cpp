#include "compute/core/crates/compute-formats/src/date_render.hpp"

#include <chrono>
#include <cmath>
#include <limits>

#include "compute/core/crates/compute-formats/src/digits.hpp"
#include "compute/core/crates/compute-formats/src/utf8.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::formats {
namespace {

constexpr std::uint64_t seconds_per_day = 86400;

std::int64_t whole_days(double value) {
  if (std::isnan(value)) return 0;
  const double f = std::floor(value);
  if (f >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (f <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return std::int64_t(f);
}

// Sunday 0 to Saturday 6, with the 1900 system's day 0 and leap day kept.
unsigned weekday_of(std::int64_t n, const value::Ymd& date) {
  if (n == 0) return 6;
  if (n < 0) return 1;
  if (n == 60) return 4;
  using namespace std::chrono;
  const year_month_day ymd{year{date.year}, month{unsigned(date.month)}, day{unsigned(date.day)}};
  return weekday{sys_days{ymd}}.c_encoding();
}

std::string_view first_character(std::string_view text) {
  return text.empty() ? text : text.substr(0, utf8_length_at(text, 0));
}

}  // namespace

void append_date_time(std::string& out, double value, const FormatSection& section, const LocaleInfo& culture) {
  const std::int64_t n = whole_days(value);
  const value::Ymd date = n == 0 ? value::Ymd{1900, 1, 0} : value::serial_to_ymd(value);

  const std::uint64_t clock = saturating_u64(round_half_away(std::fabs(value - std::trunc(value)) * seconds_per_day));
  const std::uint64_t hour = (clock / 3600) % 24;
  const std::uint64_t minute = (clock % 3600) / 60;
  const std::uint64_t second = clock % 60;
  std::uint64_t shown_hour = hour;
  if (section.has_am_pm) shown_hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
  const std::string_view designator = hour < 12 ? culture.am_designator : culture.pm_designator;

  const std::uint64_t elapsed = saturating_u64(round_half_away(std::fabs(value) * seconds_per_day));
  const std::uint64_t minute_in_hour = (elapsed % 3600) / 60;
  const std::uint64_t second_in_minute = elapsed % 60;
  const bool hours_elapse = section.has_elapsed_hours;
  const bool minutes_elapse = section.has_elapsed_hours || section.has_elapsed_minutes;

  const bool month_named = date.month >= 1 && date.month <= 12;
  const auto month_index = std::size_t(month_named ? date.month - 1 : 0);
  for (const FormatToken& t : section.tokens) {
    switch (t.kind) {
      case TokenKind::Literal: out.append(t.text); break;
      case TokenKind::Skip: out += ' '; break;
      case TokenKind::Year4: append_zero_padded(out, std::uint64_t(date.year), 4); break;
      case TokenKind::Year2: append_zero_padded(out, std::uint64_t(date.year % 100), 2); break;
      case TokenKind::Month2: append_zero_padded(out, std::uint64_t(date.month), 2); break;
      case TokenKind::Month1: append_digits(out, std::uint64_t(date.month)); break;
      case TokenKind::Day2: append_zero_padded(out, std::uint64_t(date.day), 2); break;
      case TokenKind::Day1: append_digits(out, std::uint64_t(date.day)); break;
      case TokenKind::Hour2: append_zero_padded(out, shown_hour, 2); break;
      case TokenKind::Hour1: append_digits(out, shown_hour); break;
      case TokenKind::Minute2: append_zero_padded(out, hours_elapse ? minute_in_hour : minute, 2); break;
      case TokenKind::Minute1: append_digits(out, hours_elapse ? minute_in_hour : minute); break;
      case TokenKind::Second2: append_zero_padded(out, minutes_elapse ? second_in_minute : second, 2); break;
      case TokenKind::Second1: append_digits(out, minutes_elapse ? second_in_minute : second); break;
      case TokenKind::AmPm:
        out.append(text::equals_ignoring_ascii_case(t.text, "A/P") ? first_character(designator) : designator);
        break;
      case TokenKind::ElapsedHours: append_digits(out, elapsed / 3600); break;
      case TokenKind::ElapsedMinutes:
        if (hours_elapse) {
          append_zero_padded(out, minute_in_hour, 2);
        } else {
          append_digits(out, elapsed / 60);
        }
        break;
      case TokenKind::ElapsedSeconds:
        if (minutes_elapse) {
          append_zero_padded(out, second_in_minute, 2);
        } else {
          append_digits(out, elapsed);
        }
        break;
      case TokenKind::DayNameShort: out.append(culture.abbreviated_day_names[weekday_of(n, date)]); break;
      case TokenKind::DayNameLong: out.append(culture.day_names[weekday_of(n, date)]); break;
      case TokenKind::MonthNameShort:
        if (month_named) out.append(culture.abbreviated_month_names[month_index]);
        break;
      case TokenKind::MonthNameLong:
        if (month_named) out.append(culture.month_names[month_index]);
        break;
      case TokenKind::MonthInitial:
        if (month_named) out.append(first_character(culture.month_names[month_index]));
        break;
      default: break;
    }
  }
}

}  // namespace zem::formats
