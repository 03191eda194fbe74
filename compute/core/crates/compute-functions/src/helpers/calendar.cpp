#include "compute/core/crates/compute-functions/src/helpers/calendar.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "compute/core/crates/types/value-types/src/date_serial.hpp"

namespace zem::fn {

namespace chr = std::chrono;

std::optional<chr::year_month_day> workday_step(chr::year_month_day start, std::int32_t days,
                                                const WeekendMask& weekend, std::span<const double> holidays) {
  if (days == 0) return start;
  std::int64_t remaining = std::abs(std::int64_t(days));
  const std::int64_t step = days > 0 ? 1 : -1;
  const std::int64_t limit = 3 * remaining + 1000;
  std::int64_t serial = std::int64_t(value::date_to_serial(start));
  for (std::int64_t steps = 0; remaining > 0; ++steps) {
    if (steps == limit) return std::nullopt;
    serial += step;
    if (serial <= 0) continue;
    const std::int64_t w = (serial - 1) % 7;  // 0 is Sunday
    if (weekend[w == 0 ? 6 : std::size_t(w - 1)]) continue;
    bool holiday = false;
    for (double h : holidays) holiday = holiday || std::fabs(double(serial) - h) < 0.5;
    if (!holiday) --remaining;
  }
  const std::optional<chr::year_month_day> date = value::serial_to_date(double(serial));
  if (!date || !date->ok()) return std::nullopt;
  return date;
}

double average_year_length(chr::year_month_day start, chr::year_month_day end) {
  const int first = int(start.year());
  const int last = int(end.year());
  const auto length = [](int year) { return value::is_leap_year(year) ? 366.0 : 365.0; };
  if (first == last) return length(first);
  if (last < first) return std::numeric_limits<double>::quiet_NaN();
  double total = 0;
  for (int y = first; y <= last; ++y) total += length(y);
  return total / double(last - first + 1);
}

std::string column_letters(std::uint32_t index) {
  std::string letters;
  std::uint64_t i = index;
  while (true) {
    letters.insert(letters.begin(), char('A' + i % 26));
    if (i < 26) break;
    i = i / 26 - 1;
  }
  return letters;
}

}  // namespace zem::fn
