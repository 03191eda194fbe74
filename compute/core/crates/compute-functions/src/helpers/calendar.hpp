#pragma once

// Calendar steps of the date functions, over serials of the 1900 date system.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zem::fn {

// Monday first, Sunday last; a set flag marks a weekend day.
using WeekendMask = std::array<bool, 7>;

// The date `days` working days from `start` (backwards when negative), skipping
// weekend days, holidays (within half a day of a holiday serial) and serials
// 0 and below. None when 3|days| + 1000 steps find too few working days, or
// the day reached is no date.
std::optional<std::chrono::year_month_day> workday_step(std::chrono::year_month_day start, std::int32_t days,
                                                        const WeekendMask& weekend,
                                                        std::span<const double> holidays);

// Mean length of the years from the start's to the end's (NaN when the end's comes first).
double average_year_length(std::chrono::year_month_day start, std::chrono::year_month_day end);

// Column letters of a zero-based index: 0 "A", 25 "Z", 26 "AA", 702 "AAA".
std::string column_letters(std::uint32_t index);

}  // namespace zem::fn
