// WEEKDAY, WEEKNUM, ISOWEEKNUM, DATEDIF, DAYS360 and YEARFRAC.

#include <chrono>
#include <cmath>

#include "compute/core/crates/compute-functions/src/datetime/date_args.hpp"
#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/calendar.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::fn {
namespace {

namespace chr = std::chrono;
using value::CellErrorKind;
using value::CellValue;

std::string n(double x) { return message_number(x); }

// 0 Sunday ... 6 Saturday; serial 1 is a Sunday.
std::int64_t day_of_week(std::int64_t serial) { return floor_mod(serial - 1, 7); }

std::int64_t days_between(chr::year_month_day from, chr::year_month_day to) {
  return (chr::sys_days{to} - chr::sys_days{from}).count();
}

// An optional whole-number argument: absent takes the default; an error keeps
// only its kind.
std::expected<std::int32_t, CellValue> option_arg(Args args, std::size_t i, std::int32_t absent) {
  if (i >= args.size()) return absent;
  if (const auto* e = args[i].as_error()) return std::unexpected(CellValue::error(e->kind));
  auto x = coerce_number_arg(args, i);
  if (!x) return std::unexpected(x.error());
  return to_int32(*x);
}

// The serial, then the return type.
std::expected<std::pair<double, std::int32_t>, CellValue> serial_and_type(Args args) {
  auto x = date_numbers<1>(args);
  if (!x) return std::unexpected(x.error());
  auto type = option_arg(args, 1, 1);
  if (!type) return std::unexpected(type.error());
  return std::pair{(*x)[0], *type};
}

// The weekday that starts the week of a return type (0 Sunday), or none.
std::optional<std::int64_t> week_start(std::int32_t type) {
  if (type == 1 || type == 17) return 0;
  if (type == 2) return 1;
  if (type >= 11 && type <= 16) return type - 10;
  return std::nullopt;
}

CellValue weekday_body(Args args) {
  auto read = serial_and_type(args);
  if (!read) return read.error();
  const auto [serial, type] = *read;
  const std::int64_t s = value::whole_serial(serial);
  if (s <= 0) return error_message(CellErrorKind::Num, "WEEKDAY: invalid serial number");
  const std::int64_t d = day_of_week(s);
  if (type == 3) return CellValue::number(double((d + 6) % 7));
  const std::optional<std::int64_t> first = week_start(type);
  if (!first) return error_message(CellErrorKind::Num, "WEEKDAY: invalid return_type {}", type);
  return CellValue::number(double(floor_mod(d - *first, 7) + 1));
}

std::int64_t iso_week_number(double serial) {
  const std::int64_t s = value::whole_serial(serial);
  if (s <= 0) return 1;
  const std::int64_t d = day_of_week(s);
  const std::int64_t thursday = d == 0 ? s - 3 : s + (4 - d);
  if (thursday <= 0) return 52;
  const chr::year_month_day date = *value::serial_to_date(double(thursday));
  return days_between(chr::year_month_day{date.year(), chr::January, chr::day{1}}, date) / 7 + 1;
}

CellValue weeknum_body(Args args) {
  auto read = serial_and_type(args);
  if (!read) return read.error();
  const auto [serial, type] = *read;
  const auto date = value::serial_to_date(serial);
  if (!date) return error_message(CellErrorKind::Num, "WEEKNUM: invalid date serial number {}", n(serial));
  if (type == 21) return CellValue::number(double(iso_week_number(serial)));
  const std::optional<std::int64_t> first = week_start(type);
  if (!first) return error_message(CellErrorKind::Num, "WEEKNUM: invalid return_type {}", type);
  const chr::year_month_day january = {date->year(), chr::January, chr::day{1}};
  const std::int64_t k = floor_mod(day_of_week(std::int64_t(value::date_to_serial(january))) - *first, 7);
  return CellValue::number(double((days_between(january, *date) + k) / 7 + 1));
}

CellValue isoweeknum_body(Args args) {
  auto x = date_numbers<1>(args);
  if (!x) return x.error();
  return CellValue::number(double(iso_week_number((*x)[0])));
}

// Both dates of an interval function, with its invalid-date messages.
using DatePair = std::pair<chr::year_month_day, chr::year_month_day>;

std::expected<DatePair, CellValue> two_dates(std::string_view name, double start, double end) {
  const auto invalid = [&](std::string_view which, double x) {
    return std::unexpected(error_message(CellErrorKind::Num, "{}: invalid {} date serial number {}", name, which, n(x)));
  };
  const auto a = value::serial_to_date(start);
  if (!a) return invalid("start", start);
  const auto b = value::serial_to_date(end);
  if (!b) return invalid("end", end);
  return DatePair{*a, *b};
}

int year_of(chr::year_month_day d) { return int(d.year()); }
int month_of(chr::year_month_day d) { return int(unsigned(d.month())); }
int day_of(chr::year_month_day d) { return int(unsigned(d.day())); }

CellValue datedif_body(Args args) {
  if (const CellValue* e = first_error(args)) return *e;
  auto x = date_numbers<2>(args);
  if (!x) return x.error();
  auto unit_text = coerce_to_text(args, 2);
  if (!unit_text) return unit_text.error();
  const std::string unit = unicode::upper(*unit_text);
  const auto [start, end] = *x;
  if (start > end) return error_message(CellErrorKind::Num, "DATEDIF: start date must not be after end date");
  auto dates = two_dates("DATEDIF", start, end);
  if (!dates) return dates.error();
  const auto [a, b] = *dates;
  const int sy = year_of(a), sm = month_of(a), sd = day_of(a);
  const int ey = year_of(b), em = month_of(b), ed = day_of(b);
  if (unit == "D") return CellValue::number(double(value::whole_serial(end) - value::whole_serial(start)));
  if (unit == "M") return CellValue::number((ey - sy) * 12 + em - sm - (ed < sd ? 1 : 0));
  if (unit == "Y") return CellValue::number(ey - sy - (std::pair{em, ed} < std::pair{sm, sd} ? 1 : 0));
  if (unit == "MD") {
    const int r = ed - sd;
    if (r >= 0) return CellValue::number(r);
    return CellValue::number(r + month_length(em == 1 ? ey - 1 : ey, em == 1 ? 12 : em - 1));
  }
  if (unit == "YM") {
    const int r = em - sm - (ed < sd ? 1 : 0);
    return CellValue::number(r < 0 ? r + 12 : r);
  }
  if (unit == "YD") {
    chr::year_month_day anniversary{a.year(), b.month(), b.day()};
    if (!anniversary.ok() || chr::sys_days{anniversary} < chr::sys_days{a}) {
      anniversary = {a.year() + chr::years{1}, b.month(), b.day()};
      if (!anniversary.ok()) return error_message(CellErrorKind::Num, "DATEDIF: could not compute YD difference");
    }
    const bool across_leap_day = value::whole_serial(start) <= 59 && value::date_to_serial(anniversary) >= 61;
    return CellValue::number(double(days_between(a, anniversary) + (across_leap_day ? 1 : 0)));
  }
  return error_message(CellErrorKind::Num, "DATEDIF: invalid unit '{}', expected Y, M, D, MD, YM, or YD", unit);
}

bool last_of_february(chr::year_month_day d) {
  const chr::year_month_day_last last{d.year(), chr::month_day_last{chr::February}};
  return d.month() == chr::February && last.day() == d.day();
}

// Days between two dates counted on twelve months of thirty days.
double days_on_360(chr::year_month_day a, chr::year_month_day b, int s, int e) {
  return double((year_of(b) - year_of(a)) * 360 + (month_of(b) - month_of(a)) * 30 + e - s);
}

CellValue days360_body(Args args) {
  auto x = date_numbers<2>(args);
  if (!x) return x.error();
  bool european = false;
  if (args.size() > 2) {
    auto method = value::to_bool(args[2]);
    if (!method) return CellValue::error(method.error());
    european = *method;
  }
  auto dates = two_dates("DAYS360", (*x)[0], (*x)[1]);
  if (!dates) return dates.error();
  const auto [a, b] = *dates;
  int s = std::min(day_of(a), 30);
  int e = day_of(b);
  if (european) {
    e = std::min(e, 30);
  } else if (last_of_february(a)) {
    s = 30;
    if (last_of_february(b) || e == 31) e = 30;
  } else if (e == 31 && s == 30) {
    e = 30;
  }
  return CellValue::number(days_on_360(a, b, s, e));
}

CellValue yearfrac_body(Args args) {
  auto x = date_numbers<2>(args);
  if (!x) return x.error();
  auto basis = option_arg(args, 2, 0);
  if (!basis) return basis.error();
  const double lo = std::min((*x)[0], (*x)[1]);
  const double hi = std::max((*x)[0], (*x)[1]);
  auto dates = two_dates("YEARFRAC", lo, hi);
  if (!dates) return dates.error();
  const auto [a, b] = *dates;
  const double actual = double(days_between(a, b));
  switch (*basis) {
    case 0: {
      const int s = std::min(day_of(a), 30);
      const int e = day_of(b) == 31 && s == 30 ? 30 : day_of(b);
      return finish_number(days_on_360(a, b, s, e) / 360);
    }
    case 1: return finish_number(actual / average_year_length(a, b));
    case 2: return finish_number(actual / 360);
    case 3: return finish_number(actual / 365);
    case 4: return finish_number(days_on_360(a, b, std::min(day_of(a), 30), std::min(day_of(b), 30)) / 360);
    default: return error_message(CellErrorKind::Num, "YEARFRAC: invalid basis {}, expected 0-4", *basis);
  }
}

constexpr FunctionBody kBodies[] = {
    {"WEEKDAY", weekday_body}, {"WEEKNUM", weeknum_body},   {"ISOWEEKNUM", isoweeknum_body},
    {"DATEDIF", datedif_body}, {"DAYS360", days360_body}, {"YEARFRAC", yearfrac_body},
};

}  // namespace

std::span<const FunctionBody> date_interval_bodies() { return kBodies; }

}  // namespace zem::fn
