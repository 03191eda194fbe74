#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "platform/base/src/ascii.hpp"

#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::value {
namespace {

// Serial 25569 is 1970-01-01, the epoch of the calendar library's day count.
constexpr std::int64_t unix_epoch_serial = 25569;
constexpr std::int64_t phantom_leap_day = 60;
constexpr std::int64_t largest_computed_serial = 3'000'000;

// Leap years in 1..year (year >= 0).
std::int64_t leap_years_through(std::int64_t year) { return year / 4 - year / 100 + year / 400; }

Ymd civil_from_serial(std::int64_t serial) {
  using namespace std::chrono;
  const year_month_day date{sys_days{days{serial - unix_epoch_serial}}};
  return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

// A minimal cursor over date and time text.
struct Scanner {
  std::string_view text;
  std::size_t at = 0;

  bool done() const { return at >= text.size(); }
  char peek() const { return done() ? '\0' : text[at]; }
  bool peek_digit() const { return !done() && text[at] >= '0' && text[at] <= '9'; }
  bool peek_letter() const {
    const char c = peek();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++at;
    return true;
  }
  // A run of digits as an unsigned 32-bit value; none when empty or too large.
  std::optional<std::uint32_t> number() {
    if (!peek_digit()) return std::nullopt;
    std::uint64_t value = 0;
    while (peek_digit()) {
      value = value * 10 + std::uint64_t(text[at++] - '0');
      if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return std::uint32_t(value);
  }
  // The month of a run of letters: at least three, the first three naming a month.
  std::optional<std::int32_t> month_name() {
    static constexpr std::array<std::string_view, 12> names{"jan", "feb", "mar", "apr", "may", "jun",
                                                            "jul", "aug", "sep", "oct", "nov", "dec"};
    const std::size_t start = at;
    while (peek_letter()) ++at;
    if (at - start < 3) return std::nullopt;
    char prefix[3];
    for (int i = 0; i < 3; ++i) prefix[i] = char(text[start + std::size_t(i)] | 0x20);
    for (std::size_t m = 0; m < names.size(); ++m) {
      if (std::string_view(prefix, 3) == names[m]) return std::int32_t(m + 1);
    }
    return std::nullopt;
  }
  void skip_spaces() {
    while (take(' ')) {
    }
  }
};

std::int32_t widen_year(std::uint32_t year) {
  if (year >= 100) return std::int32_t(std::min<std::uint32_t>(year, std::numeric_limits<std::int32_t>::max()));
  return std::int32_t(year < 30 ? year + 2000 : year + 1900);
}

std::optional<double> checked_serial(std::uint32_t year, std::uint32_t month, std::uint32_t day) {
  if (year > 9999 || month > 12 || day > 31) return std::nullopt;
  return checked_ymd_to_serial(std::int32_t(year), std::int32_t(month), std::int32_t(day));
}

// "Jan 15, 2024", "January 15 2024", "jan15,2024".
std::optional<double> month_name_first(Scanner& s) {
  const auto month = s.month_name();
  if (!month) return std::nullopt;
  s.skip_spaces();
  const auto day = s.number();
  if (!day || s.done()) return std::nullopt;
  s.take(',');
  s.skip_spaces();
  const auto year = s.number();
  if (!year || !s.done()) return std::nullopt;
  return checked_serial(std::uint32_t(widen_year(*year)), std::uint32_t(*month), *day);
}

// "2024-01-15", "15-Jan-2024", "1-15-2024", "1/15/2024".
std::optional<double> number_first(Scanner& s) {
  const auto first = s.number();
  if (!first || s.done()) return std::nullopt;
  const char separator = s.peek();
  if (separator != '-' && separator != '/') return std::nullopt;
  s.take(separator);
  if (separator == '-' && *first >= 100) {
    const auto month = s.number();
    if (!month || !s.take(separator)) return std::nullopt;
    const auto day = s.number();
    if (!day || !s.done()) return std::nullopt;
    return checked_serial(*first, *month, *day);
  }
  if (separator == '-' && s.peek_letter()) {
    const auto month = s.month_name();
    if (!month || !s.take(separator)) return std::nullopt;
    const auto year = s.number();
    if (!year || !s.done()) return std::nullopt;
    return checked_serial(std::uint32_t(widen_year(*year)), std::uint32_t(*month), *first);
  }
  const auto day = s.number();
  if (!day || !s.take(separator)) return std::nullopt;
  const auto year = s.number();
  if (!year || !s.done()) return std::nullopt;
  return checked_serial(std::uint32_t(widen_year(*year)), *first, *day);
}

// "10:30", "1:2:3 PM", "23:59:59"; the text is already trimmed.
std::optional<double> parse_time_of_day(std::string_view text) {
  Scanner s{text};
  auto hours = s.number();
  if (!hours || s.done() || !s.take(':') || !s.peek_digit()) return std::nullopt;
  const auto minutes = s.number();
  std::uint32_t seconds = 0;
  if (!minutes) return std::nullopt;
  if (s.take(':')) {
    const auto read = s.number();
    if (!read) return std::nullopt;
    seconds = *read;
  }
  const std::string_view rest = trim_unicode_space(text.substr(s.at));
  if (rest.empty()) {
    if (*hours > 23) return std::nullopt;
  } else if (text::equals_ignoring_ascii_case(rest, "am") || text::equals_ignoring_ascii_case(rest, "pm")) {
    if (*hours < 1 || *hours > 12) return std::nullopt;
    const bool pm = (rest[0] | 0x20) == 'p';
    if (*hours == 12) hours = 0;
    if (pm) *hours += 12;
  } else {
    return std::nullopt;
  }
  if (*minutes >= 60 || seconds >= 60) return std::nullopt;
  return (double(seconds) + (double(*minutes) * 60 + double(*hours) * 3600)) / 86400;
}


bool is_last_of_february(Ymd d) { return d.month == 2 && d.day == days_in_month(d.year, 2); }

}  // namespace

bool is_leap_year(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return 31;
    case 4: case 6: case 9: case 11:
      return 30;
    case 2:
      return is_leap_year(year) ? 29 : 28;
    default:
      fatal(fmt::format("days_in_month: invalid month {} (must be 1..=12)", month));
  }
}

double ymd_to_serial(std::int32_t year, std::int32_t month, std::int32_t day) {
  std::int64_t days = 0;
  if (year >= 1901) {
    const std::int64_t years = std::int64_t(year) - 1900;
    days += years * 365 + leap_years_through(year - 1) - leap_years_through(1899);
  }
  for (std::int32_t m = 1; m < month; ++m) days += days_in_month(year, m);
  days += day;
  if (days > 59) days += 1;
  return double(days);
}

std::optional<double> checked_ymd_to_serial(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (year < 1900 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
  return ymd_to_serial(year, month, day);
}

std::int64_t whole_serial(double serial) {
  if (std::isnan(serial)) return 0;
  const double f = std::floor(serial);
  if (f >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (f <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return std::int64_t(f);
}

Ymd serial_to_ymd(double serial) {
  const std::int64_t n = whole_serial(serial);
  if (n < 0 || n > largest_computed_serial) return {9999, 12, 31};
  if (n == phantom_leap_day) return {1900, 2, 29};
  if (n <= 31) return {1900, 1, std::int32_t(n)};
  if (n < phantom_leap_day) return {1900, 2, std::int32_t(n - 31)};
  return civil_from_serial(n);
}

double date_to_serial(std::chrono::year_month_day date) {
  using namespace std::chrono;
  const std::int64_t from_epoch = sys_days{date}.time_since_epoch().count();
  // Counted from 1899-12-31, plus the phantom leap day from 1900-03-01 on.
  std::int64_t serial = from_epoch + unix_epoch_serial - 1;
  if (serial >= phantom_leap_day) serial += 1;
  return double(serial);
}

std::optional<std::chrono::year_month_day> serial_to_date(double serial) {
  using namespace std::chrono;
  const std::int64_t n = whole_serial(serial);
  if (n < 0) return std::nullopt;
  if (n == 0) return year_month_day{year{1899}, December, day{31}};
  if (n == phantom_leap_day) return year_month_day{year{1900}, March, day{1}};
  const Ymd d = serial_to_ymd(serial);
  return year_month_day{year{d.year}, month{unsigned(d.month)}, day{unsigned(d.day)}};
}

std::optional<double> parse_date_text(std::string_view text) {
  text = trim_unicode_space(text);
  Scanner s{text};
  if (s.peek_letter()) return month_name_first(s);
  if (s.peek_digit()) return number_first(s);
  return std::nullopt;
}

std::expected<double, DateTextError> parse_time_text(std::string_view text) {
  if (auto time = parse_time_of_day(trim_unicode_space(text))) return *time;
  return std::unexpected(DateTextError{std::string(text), "time"});
}

std::expected<double, DateTextError> parse_datetime_text(std::string_view input) {
  const std::string_view text = trim_unicode_space(input);
  for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', space + 1)) {
    const bool digit_follows = space + 1 < text.size() && text[space + 1] >= '0' && text[space + 1] <= '9';
    if (!digit_follows || text.find(':', space + 1) == std::string_view::npos) continue;
    const auto date = parse_date_text(text.substr(0, space));
    if (!date) continue;
    if (const auto time = parse_time_of_day(trim_unicode_space(text.substr(space + 1)))) return *date + *time;
  }
  return std::unexpected(DateTextError{std::string(input), "datetime"});
}

std::expected<double, DateTextError> parse_date_only_text(std::string_view text) {
  if (auto date = parse_date_text(text)) return *date;
  return std::unexpected(DateTextError{std::string(text), "date"});
}

std::optional<double> parse_date_time_text(std::string_view text) {
  if (auto date = parse_date_text(text)) return date;
  if (auto datetime = parse_datetime_text(text)) return *datetime;
  if (auto time = parse_time_text(text)) return *time;
  return std::nullopt;
}

double days360(int method, double start, double end) {
  Ymd a = serial_to_ymd(start);
  Ymd b = serial_to_ymd(end);
  if (method == 4) {
    if (a.day == 31) a.day = 30;
    if (b.day == 31) b.day = 30;
  } else {
    const bool start_february_end = is_last_of_february(a);
    if (start_february_end) a.day = 30;
    if (start_february_end && is_last_of_february(b)) {
      b.day = 30;
    } else {
      if (a.day == 31) a.day = 30;
      if (b.day == 31 && a.day >= 30) b.day = 30;
    }
  }
  return double((b.year - a.year) * 360 + (b.month - a.month) * 30 + (b.day - a.day));
}

double year_fraction(int basis, double start, double end) {
  const double actual = std::floor(end) - std::floor(start);
  switch (basis) {
    case 0:
      return days360(0, start, end) / 360;
    case 1: {
      const std::int32_t y1 = serial_to_ymd(start).year;
      const std::int32_t y2 = serial_to_ymd(end).year;
      if (y2 < y1) return 0;
      if (y1 == y2) return actual / (is_leap_year(y1) ? 366 : 365);
      double total = 0;
      for (std::int32_t y = y1; y < y2; ++y) total += is_leap_year(y) ? 366 : 365;
      return actual / (total / double(y2 - y1));
    }
    case 2:
      return actual / 360;
    case 3:
      return actual / 365;
    default:
      return days360(4, start, end) / 360;
  }
}

}  // namespace zem::value
