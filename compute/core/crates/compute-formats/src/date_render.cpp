#include "compute/core/crates/compute-formats/src/date_render.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "compute/core/crates/compute-formats/src/digits.hpp"
#include "compute/core/crates/compute-formats/src/text_sink.hpp"
#include "compute/core/crates/compute-formats/src/utf8.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::formats {
namespace {

constexpr std::uint64_t seconds_per_day = 86400;

// Sunday 0 to Saturday 6, with the 1900 system's day 0 and leap day kept.
unsigned weekday_of(std::int64_t n, const value::Ymd& date) {
  if (n == 0) return 6;
  if (n < 0) return 1;
  if (n == 60) return 4;
  using namespace std::chrono;
  const year_month_day ymd{year{date.year}, month{unsigned(date.month)}, day{unsigned(date.day)}};
  return weekday{sys_days{ymd}}.c_encoding();
}

// n in decimal, with leading zeros up to `width` characters.
void put_number(TextSink& sink, std::uint64_t n, std::size_t width) {
  char buffer[20];
  char* end = buffer + sizeof buffer;
  const char* first = put_digits_before(end, n);
  const auto length = std::size_t(end - first);
  if (width > length) sink.put(width - length, '0');
  sink.put(std::string_view(first, length));
}

// Calendar and clock fields are below 100, years below 10,000: written in place.
void put_plain(TextSink& sink, std::uint64_t n) {
  if (n < 10) return sink.put(char('0' + n));
  if (n < 100) return put_two_digits(sink.reserve(2), n);
  put_number(sink, n, 0);
}

void put_two(TextSink& sink, std::uint64_t n) {
  if (n < 100) return put_two_digits(sink.reserve(2), n);
  put_number(sink, n, 2);
}

void put_four(TextSink& sink, std::uint64_t n) {
  if (n >= 10000) return put_number(sink, n, 4);
  char* at = sink.reserve(4);
  put_two_digits(at, n / 100);
  put_two_digits(at + 2, n % 100);
}

std::string_view first_character(std::string_view text) {
  return text.empty() ? text : text.substr(0, utf8_length_at(text, 0));
}

}  // namespace

void render_date_time(std::string& out, double value, const FormatSection& section, const LocaleInfo& culture) {
  const std::int64_t n = value::whole_serial(value);
  const value::Ymd date = n == 0 ? value::Ymd{1900, 1, 0} : value::serial_to_ymd(value);

  const std::uint64_t clock = saturating_u64(round_half_away(std::fabs(value - trunc_whole(value)) * seconds_per_day));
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
  TextSink sink(out);
  for (const FormatToken& t : section.tokens) {
    switch (t.kind) {
      case TokenKind::Literal: sink.put(t.text); break;
      case TokenKind::Skip: sink.put(' '); break;
      case TokenKind::Year4: put_four(sink, std::uint64_t(date.year)); break;
      case TokenKind::Year2: put_two(sink, std::uint64_t(date.year % 100)); break;
      case TokenKind::Month2: put_two(sink, std::uint64_t(date.month)); break;
      case TokenKind::Month1: put_plain(sink, std::uint64_t(date.month)); break;
      case TokenKind::Day2: put_two(sink, std::uint64_t(date.day)); break;
      case TokenKind::Day1: put_plain(sink, std::uint64_t(date.day)); break;
      case TokenKind::Hour2: put_two(sink, shown_hour); break;
      case TokenKind::Hour1: put_plain(sink, shown_hour); break;
      case TokenKind::Minute2: put_two(sink, hours_elapse ? minute_in_hour : minute); break;
      case TokenKind::Minute1: put_plain(sink, hours_elapse ? minute_in_hour : minute); break;
      case TokenKind::Second2: put_two(sink, minutes_elapse ? second_in_minute : second); break;
      case TokenKind::Second1: put_plain(sink, minutes_elapse ? second_in_minute : second); break;
      case TokenKind::AmPm:
        sink.put(text::equals_ignoring_ascii_case(t.text, "A/P") ? first_character(designator) : designator);
        break;
      case TokenKind::ElapsedHours: put_plain(sink, elapsed / 3600); break;
      case TokenKind::ElapsedMinutes:
        if (hours_elapse) {
          put_two(sink, minute_in_hour);
        } else {
          put_plain(sink, elapsed / 60);
        }
        break;
      case TokenKind::ElapsedSeconds:
        if (minutes_elapse) {
          put_two(sink, second_in_minute);
        } else {
          put_plain(sink, elapsed);
        }
        break;
      case TokenKind::DayNameShort: sink.put(culture.abbreviated_day_names[weekday_of(n, date)]); break;
      case TokenKind::DayNameLong: sink.put(culture.day_names[weekday_of(n, date)]); break;
      case TokenKind::MonthNameShort:
        if (month_named) sink.put(culture.abbreviated_month_names[month_index]);
        break;
      case TokenKind::MonthNameLong:
        if (month_named) sink.put(culture.month_names[month_index]);
        break;
      case TokenKind::MonthInitial:
        if (month_named) sink.put(first_character(culture.month_names[month_index]));
        break;
      default: break;
    }
  }
}

}  // namespace zem::formats
