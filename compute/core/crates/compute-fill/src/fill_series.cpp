#include "compute/core/crates/compute-fill/src/fill_series.hpp"

#include <cmath>
#include <limits>

#include "compute/core/crates/compute-fill/src/fill_text.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::fill {

namespace {

using value::CellValue;
using Values = std::span<const CellValue>;
using Out = std::vector<CellValue>;

CellValue number_result(double x) {
  if (!std::isfinite(x)) return CellValue::error(value::CellErrorKind::Value);
  return CellValue::number(x == 0 ? 0.0 : x);
}

std::int64_t mod(std::int64_t a, std::int64_t n) { return ((a % n) + n) % n; }

// A step as a whole number held within T's range: 1 when absent, 0 when NaN.
template <class T>
T whole_step(const std::optional<double>& step) {
  if (!step) return 1;
  const double x = std::trunc(*step);
  if (std::isnan(x)) return 0;
  if (x <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (x >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return T(x);
}

// The step of a counted text in fill direction, saturating.
std::int64_t signed_step(const std::optional<double>& step, int sign) {
  const std::int64_t w = whole_step<std::int64_t>(step);
  if (sign > 0) return w;
  return w == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -w;
}

// Moves |m| working days: every seven calendar days hold five of them.
double add_weekdays(double x, std::int64_t m) {
  if (m == 0) return x;
  const double dir = m > 0 ? 1 : -1;
  std::int64_t left = m > 0 ? m : -m;
  const std::int64_t weeks = (left - 1) / 5;
  x += dir * 7 * double(weeks);
  left -= weeks * 5;
  while (left > 0) {
    // Far from zero a day no longer changes the number.
    if (x + dir == x) return x;
    x += dir;
    const double day = std::floor(x);
    if (!std::isfinite(day)) return x;
    const std::int64_t w = mod(std::int64_t(std::fmod(day, 7)), 7);
    if (w != 0 && w != 1) --left;
  }
  return x;
}

// None when the year leaves the calendar's range.
std::optional<double> add_months(double x, std::int64_t months) {
  const value::Ymd ymd = value::serial_to_ymd(x);
  const std::int64_t t = std::int64_t(ymd.month) - 1 + months;
  const std::int64_t year = ymd.year + (t >= 0 ? t / 12 : -((11 - t) / 12));
  const std::int32_t month = std::int32_t(mod(t, 12)) + 1;
  if (year < std::numeric_limits<std::int32_t>::min() || year > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  const std::int32_t day = std::min(ymd.day, value::days_in_month(std::int32_t(year), month));
  return value::ymd_to_serial(std::int32_t(year), month, day);
}

bool date_series(const FillPattern& p, double x, std::size_t count, int sign, Out& out) {
  const DateUnit unit = p.date_unit.value_or(DateUnit::day);
  const std::int64_t m = sign * std::int64_t(whole_step<std::int32_t>(p.step));
  for (std::size_t k = 0; k < count; ++k) {
    std::optional<double> next;
    switch (unit) {
      case DateUnit::day: next = x + double(m); break;
      case DateUnit::weekday: next = add_weekdays(x, m); break;
      case DateUnit::month: next = std::isfinite(x) ? add_months(x, m) : std::nullopt; break;
      case DateUnit::year: next = std::isfinite(x) ? add_months(x, 12 * m) : std::nullopt; break;
    }
    if (!next || !std::isfinite(*next)) {
      // Once out of range every later element is too.
      out.resize(count, CellValue::error(value::CellErrorKind::Value));
      return true;
    }
    x = *next;
    out.push_back(number_result(x));
  }
  return true;
}

// The entry whose lower-case form equals that of the text, if any.
template <class List>
std::optional<std::size_t> find_folded(const List& list, std::string_view text) {
  const std::string key = unicode::nfc_lower(text);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (unicode::nfc_lower(list[i]) == key) return i;
  return std::nullopt;
}

template <class List>
bool cycle_names(const List& list, const CellValue& reference, std::size_t count, int sign, Out& out) {
  const value::SharedText* text = reference.as_text();
  if (!text || list.empty()) return false;
  auto f = find_folded(list, **text);
  if (!f) return false;
  const std::int64_t n = std::int64_t(list.size());
  for (std::size_t k = 0; k < count; ++k)
    out.push_back(CellValue::text(list[std::size_t(mod(std::int64_t(*f) + sign * mod(std::int64_t(k) + 1, n), n))]));
  return true;
}

// Counted texts: the number after each step, or #VALUE! once it overflows.
template <class Write>
void counted(std::int64_t start, std::int64_t step, std::size_t count, Out& out, Write write) {
  for (std::size_t k = 0; k < count; ++k) {
    auto n = checked_step(start, step, std::int64_t(k) + 1);
    out.push_back(n ? CellValue::text(write(*n)) : CellValue::error(value::CellErrorKind::Value));
  }
}

bool generate(const FillPattern& p, Values values, std::size_t count, int sign, const NameLists& names,
              std::span<const CustomList> lists, Out& out) {
  const CellValue& reference = sign > 0 ? values.back() : values.front();
  const double* x = reference.as_number();
  const value::SharedText* text = reference.as_text();
  switch (p.type) {
    case FillPatternType::copy: return false;
    case FillPatternType::linear: {
      if (!x) return false;
      const double step = p.step.value_or(1.0);
      for (std::size_t k = 0; k < count; ++k) out.push_back(number_result(*x + sign * (step * double(k + 1))));
      return true;
    }
    case FillPatternType::growth: {
      if (!x) return false;
      const double ratio = p.ratio.value_or(2.0);
      double v = *x;
      for (std::size_t k = 0; k < count; ++k) out.push_back(number_result(v = sign > 0 ? v * ratio : v / ratio));
      return true;
    }
    case FillPatternType::date: return x && date_series(p, *x, count, sign, out);
    case FillPatternType::time: {
      if (!x) return false;
      const double fraction = p.time_unit.value_or(TimeUnit::hour) == TimeUnit::minute ? 1.0 / 1440 : 1.0 / 24;
      const double increment = fraction * (sign * p.step.value_or(1.0));
      double v = *x;
      for (std::size_t k = 0; k < count; ++k) out.push_back(number_result(v += increment));
      return true;
    }
    case FillPatternType::weekday: return cycle_names(names.days, reference, count, sign, out);
    case FillPatternType::weekdayShort: return cycle_names(names.short_days, reference, count, sign, out);
    case FillPatternType::month: return cycle_names(names.months, reference, count, sign, out);
    case FillPatternType::monthShort: return cycle_names(names.short_months, reference, count, sign, out);
    case FillPatternType::quarter: {
      const std::int64_t start = p.start_index.value_or(0);
      const std::int64_t q = mod(start, 4) + (sign < 0 ? 0 : std::int64_t((values.size() - 1) % 4));
      for (std::size_t k = 0; k < count; ++k) {
        const std::int64_t index = mod(mod(q, 4) + sign * mod(std::int64_t(k) + 1, 4), 4);
        out.push_back(CellValue::text(std::string("Q") + char('1' + index)));
      }
      return true;
    }
    case FillPatternType::ordinal: {
      if (!text) return false;
      auto v = read_ordinal_reference(**text);
      if (!v) return false;
      counted(*v, signed_step(p.step, sign), count, out,
              [](std::int64_t n) { return std::to_string(n) + std::string(ordinal_suffix(n)); });
      return true;
    }
    case FillPatternType::textWithNumber: {
      if (!text) return false;
      auto split = split_numbered_text(**text);
      if (!split) return false;
      const std::string prefix = p.prefix.value_or("");
      const std::size_t width = p.zero_padding ? p.width : 0;
      counted(split->number, signed_step(p.step, sign), count, out, [&](std::int64_t n) {
        std::string digits = std::to_string(n);
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        return prefix + digits;
      });
      return true;
    }
    case FillPatternType::customList: {
      if (!p.list_name) return false;
      for (const CustomList& list : lists)
        if (list.name == *p.list_name) return cycle_names(list.items, reference, count, sign, out);
      return false;
    }
  }
  return false;
}

}  // namespace

Out repeat_values(Values values, std::size_t count) {
  Out out;
  if (values.empty()) return out;
  out.reserve(count);
  for (std::size_t k = 0; k < count; ++k) out.push_back(values[k % values.size()]);
  return out;
}

Out fill_series(const FillPattern& pattern, Values values, std::size_t count, int sign, const NameLists& names,
                std::span<const CustomList> lists) {
  Out out;
  if (count == 0 || values.empty()) return out;
  out.reserve(count);
  if (generate(pattern, values, count, sign, names, lists, out)) return out;
  return repeat_values(values, count);
}

}  // namespace zem::fill
