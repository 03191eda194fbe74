#pragma once

// What the date functions share: reading their arguments, whole days on the
// proleptic Gregorian calendar beyond the chrono year range, and serials of
// the 1900 date system counted through the fictitious 1900-02-29.

#include <array>
#include <cstdint>
#include <expected>

#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"

namespace zem::fn {

// Years date construction accepts.
constexpr std::int64_t kFirstYear = -262143;
constexpr std::int64_t kLastYear = 262142;

struct CivilDate {
  std::int64_t year;
  std::int32_t month;  // 1..12
  std::int32_t day;
};

// Days since 1970-01-01 and back.
std::int64_t days_from_civil(std::int64_t year, std::int32_t month, std::int32_t day);
CivilDate civil_from_days(std::int64_t days);
std::int32_t month_length(std::int64_t year, std::int32_t month);

// The serial of a day: days since 1899-12-31, plus one from 1900-03-01 on.
std::int64_t serial_of_days(std::int64_t days);
bool before_march_1900(std::int64_t days);

// Floor division and its non-negative remainder.
std::int64_t floor_div(std::int64_t a, std::int64_t b);
std::int64_t floor_mod(std::int64_t a, std::int64_t b);

// The first `N` arguments as numbers: the first error value among them is
// returned as it is, then each is read in order (#VALUE! without message when
// unreadable).
template <std::size_t N>
std::expected<std::array<double, N>, value::CellValue> date_numbers(Args args) {
  for (std::size_t i = 0; i < N && i < args.size(); ++i) {
    if (args[i].as_error()) return std::unexpected(args[i]);
  }
  std::array<double, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    auto x = coerce_number_arg(args, i);
    if (!x) return std::unexpected(x.error());
    out[i] = *x;
  }
  return out;
}

// A body applied position by position when an array reaches it: the result
// spans the largest row and column counts; an array lacking a position gives
// #N/A there. Without arrays the body is called once.
value::CellValue lift_positions(Args args, Evaluate body);

}  // namespace zem::fn
