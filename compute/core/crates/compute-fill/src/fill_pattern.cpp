#include "compute/core/crates/compute-fill/src/fill_pattern.hpp"

#include <cmath>
#include <limits>

#include "compute/core/crates/compute-fill/src/fill_text.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::fill {

namespace {

using value::CellValue;
using Values = std::span<const CellValue>;
using Match = std::optional<FillPattern>;

constexpr double kTolerance = 1e-10;
constexpr double kLastSerial = 2958465;  // 9999-12-31

std::string trimmed_folded(std::string_view text) { return unicode::nfc_lower(value::trim_unicode_space(text)); }

// Every value as a number, or none when one is not.
std::optional<std::vector<double>> numbers_of(Values values) {
  std::vector<double> out;
  out.reserve(values.size());
  for (const CellValue& v : values) {
    const double* x = v.as_number();
    if (!x) return std::nullopt;
    out.push_back(*x);
  }
  return out;
}

std::optional<std::vector<std::string_view>> texts_of(Values values) {
  std::vector<std::string_view> out;
  out.reserve(values.size());
  for (const CellValue& v : values) {
    const value::SharedText* t = v.as_text();
    if (!t) return std::nullopt;
    out.push_back(**t);
  }
  return out;
}

std::int64_t mod(std::int64_t a, std::int64_t n) { return ((a % n) + n) % n; }

FillPattern of_type(FillPatternType type) {
  FillPattern p;
  p.type = type;
  return p;
}

Match detect_date_series(Values values) {
  auto xs = numbers_of(values);
  if (!xs) return std::nullopt;
  for (double x : *xs)
    if (!std::isfinite(x) || x < 1 || x > kLastSerial) return std::nullopt;
  const std::size_t n = xs->size();
  std::vector<std::int64_t> d(n);
  std::vector<value::Ymd> ymd(n);
  for (std::size_t i = 0; i < n; ++i) {
    d[i] = std::int64_t(std::floor((*xs)[i]));
    ymd[i] = value::serial_to_ymd((*xs)[i]);
  }
  const std::int64_t delta = d[1] - d[0];
  bool days = delta != 0;
  for (std::size_t i = 2; days && i < n; ++i) days = d[i] - d[i - 1] == delta;
  if (days) {
    bool weekday = delta > 0 && delta <= 5;
    bool crosses_weekend = false;
    for (std::size_t i = 0; weekday && i < n; ++i) {
      const std::int64_t w = mod(d[i], 7);
      weekday = w >= 1 && w <= 5;
      if (i > 0 && mod(d[i - 1], 7) == 5 && w == 1) crosses_weekend = true;
    }
    FillPattern p = of_type(FillPatternType::date);
    p.step = double(delta);
    p.date_unit = weekday && crosses_weekend ? DateUnit::weekday : DateUnit::day;
    return p;
  }
  const std::int64_t years = ymd[1].year - ymd[0].year;
  bool by_year = years != 0 && ymd[1].month == ymd[0].month && ymd[1].day == ymd[0].day;
  for (std::size_t i = 2; by_year && i < n; ++i)
    by_year = ymd[i].year - ymd[i - 1].year == years && ymd[i].month == ymd[0].month && ymd[i].day == ymd[0].day;
  if (by_year) {
    FillPattern p = of_type(FillPatternType::date);
    p.step = double(years);
    p.date_unit = DateUnit::year;
    return p;
  }
  auto months_between = [&](std::size_t a, std::size_t b) {
    return std::int64_t(ymd[b].year - ymd[a].year) * 12 + ymd[b].month - ymd[a].month;
  };
  const std::int64_t mu = months_between(0, 1);
  bool by_month = mu != 0 && ymd[1].day == ymd[0].day;
  for (std::size_t i = 2; by_month && i < n; ++i) by_month = months_between(i - 1, i) == mu && ymd[i].day == ymd[0].day;
  if (!by_month) return std::nullopt;
  FillPattern p = of_type(FillPatternType::date);
  p.step = double(mu);
  p.date_unit = DateUnit::month;
  return p;
}

Match detect_time_series(Values values) {
  auto xs = numbers_of(values);
  if (!xs) return std::nullopt;
  const double whole = std::floor((*xs)[0]);
  for (double x : *xs)
    if (!(std::floor(x) == whole)) return std::nullopt;
  auto frac = [&](std::size_t i) { return (*xs)[i] - std::trunc((*xs)[i]); };
  const double h = frac(1) - frac(0);
  if (h == 0 || std::isnan(h)) return std::nullopt;
  for (std::size_t i = 2; i < xs->size(); ++i)
    if (!(std::fabs(frac(i) - frac(i - 1) - h) <= kTolerance)) return std::nullopt;
  const double minutes = std::round(h * 1440);
  const double hours = minutes / 60;
  FillPattern p = of_type(FillPatternType::time);
  if (hours != 0 && hours == std::trunc(hours)) {
    p.time_unit = TimeUnit::hour;
    p.step = hours;
    return p;
  }
  if (minutes == 0) return std::nullopt;
  p.time_unit = TimeUnit::minute;
  p.step = minutes;
  return p;
}

// Names matched in one form (full or short) that follow each other cyclically.
template <std::size_t N>
Match detect_names(Values values, const std::array<std::string, N>& full, const std::array<std::string, N>& short_form,
                   FillPatternType full_type, FillPatternType short_type) {
  auto texts = texts_of(values);
  if (!texts) return std::nullopt;
  auto find = [](const std::string& key, const std::array<std::string, N>& list) -> std::optional<std::int64_t> {
    for (std::size_t i = 0; i < N; ++i)
      if (unicode::nfc_lower(list[i]) == key) return std::int64_t(i);
    return std::nullopt;
  };
  std::optional<bool> short_names;
  std::int64_t first = 0;
  for (std::size_t i = 0; i < texts->size(); ++i) {
    const std::string key = trimmed_folded((*texts)[i]);
    bool is_short = false;
    auto index = find(key, full);
    if (!index) {
      index = find(key, short_form);
      is_short = true;
    }
    if (!index) return std::nullopt;
    if (short_names && *short_names != is_short) return std::nullopt;
    short_names = is_short;
    if (i == 0) first = *index;
    else if (*index != mod(first + std::int64_t(i), N)) return std::nullopt;
  }
  FillPattern p = of_type(*short_names ? short_type : full_type);
  p.start_index = first;
  return p;
}

Match detect_quarters(Values values) {
  auto texts = texts_of(values);
  if (!texts) return std::nullopt;
  std::int64_t first = 0;
  for (std::size_t i = 0; i < texts->size(); ++i) {
    const std::string q = unicode::upper(value::trim_unicode_space((*texts)[i]));
    if (q.size() != 2 || q[0] != 'Q' || q[1] < '1' || q[1] > '4') return std::nullopt;
    const std::int64_t index = q[1] - '1';
    if (i == 0) first = index;
    else if (index != mod(first + std::int64_t(i), 4)) return std::nullopt;
  }
  FillPattern p = of_type(FillPatternType::quarter);
  p.start_index = first;
  return p;
}

Match detect_custom_list(Values values, std::span<const CustomList> lists) {
  auto texts = texts_of(values);
  if (!texts) return std::nullopt;
  std::vector<std::string> keys;
  keys.reserve(texts->size());
  for (std::string_view t : *texts) keys.push_back(trimmed_folded(t));
  for (const CustomList& list : lists) {
    const std::size_t count = list.items.size();
    std::size_t p = 0;
    while (p < count && trimmed_folded(list.items[p]) != keys[0]) ++p;
    if (p == count) continue;
    bool follows = true;
    for (std::size_t i = 1; follows && i < keys.size(); ++i) follows = trimmed_folded(list.items[(p + i) % count]) == keys[i];
    if (!follows) continue;
    FillPattern pattern = of_type(FillPatternType::customList);
    pattern.list_name = list.name;
    pattern.start_index = std::int64_t(p);
    return pattern;
  }
  return std::nullopt;
}

// A line of numbers with a constant difference; one number counts as step 1.
template <class Read>
std::optional<std::pair<std::int64_t, std::int64_t>> counted_texts(Values values, Read read) {
  auto texts = texts_of(values);
  if (!texts) return std::nullopt;
  std::vector<std::int64_t> n;
  n.reserve(texts->size());
  for (std::string_view t : *texts) {
    auto number = read(t);
    if (!number) return std::nullopt;
    n.push_back(*number);
  }
  if (n.size() == 1) return std::pair{n[0], std::int64_t(1)};
  std::int64_t delta = 0;
  if (__builtin_sub_overflow(n[1], n[0], &delta) || delta == 0) return std::nullopt;
  for (std::size_t i = 2; i < n.size(); ++i) {
    std::int64_t d = 0;
    if (__builtin_sub_overflow(n[i], n[i - 1], &d) || d != delta) return std::nullopt;
  }
  return std::pair{n[0], delta};
}

Match detect_ordinals(Values values) {
  auto counted = counted_texts(values, [](std::string_view t) { return read_ordinal_detected(t); });
  if (!counted) return std::nullopt;
  FillPattern p = of_type(FillPatternType::ordinal);
  p.step = double(counted->second);
  p.start_index = counted->first;
  return p;
}

Match detect_text_with_number(Values values) {
  auto texts = texts_of(values);
  if (!texts) return std::nullopt;
  const std::optional<NumberedText> first = split_numbered_text((*texts)[0]);
  if (!first) return std::nullopt;
  bool same_width = true;
  auto counted = counted_texts(values, [&](std::string_view t) -> std::optional<std::int64_t> {
    auto split = split_numbered_text(t);
    if (!split || split->prefix != first->prefix) return std::nullopt;
    same_width = same_width && split->digits.size() == first->digits.size();
    return split->number;
  });
  if (!counted) return std::nullopt;
  FillPattern p = of_type(FillPatternType::textWithNumber);
  p.step = double(counted->second);
  p.prefix = std::string(first->prefix);
  const std::size_t width = first->digits.size();
  p.zero_padding = values.size() == 1 ? width >= 2 : width >= 2 && first->digits[0] == '0' && same_width;
  if (p.zero_padding) p.width = std::uint32_t(width);
  return p;
}

Match detect_linear(Values values) {
  auto xs = numbers_of(values);
  if (!xs) return std::nullopt;
  const double delta = (*xs)[1] - (*xs)[0];
  for (std::size_t i = 2; i < xs->size(); ++i)
    if (!(std::fabs((*xs)[i] - (*xs)[i - 1] - delta) <= kTolerance)) return std::nullopt;
  FillPattern p = of_type(FillPatternType::linear);
  p.step = delta;
  return p;
}

Match detect_growth(Values values) {
  auto xs = numbers_of(values);
  if (!xs) return std::nullopt;
  for (double x : *xs)
    if (x == 0) return std::nullopt;
  const double rho = (*xs)[1] / (*xs)[0];
  if (!(std::fabs(rho - 1) >= kTolerance)) return std::nullopt;
  for (std::size_t i = 2; i < xs->size(); ++i)
    if (!(std::fabs((*xs)[i] / (*xs)[i - 1] - rho) <= kTolerance)) return std::nullopt;
  FillPattern p = of_type(FillPatternType::growth);
  p.ratio = rho;
  return p;
}

}  // namespace

std::string_view pattern_type_word(FillPatternType type) {
  static constexpr std::array<std::string_view, 13> words = {
      "copy",    "linear",     "growth",  "date",    "time",           "weekday",   "weekdayShort",
      "month",   "monthShort", "quarter", "ordinal", "textWithNumber", "customList"};
  return words[std::size_t(type)];
}

const NameLists& NameLists::english() {
  static const NameLists names{
      {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
      {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
       "December"},
      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}};
  return names;
}

FillPattern detect_fill_pattern(Values values, std::span<const CustomList> lists, const NameLists& names) {
  if (values.empty()) return {};
  auto weekdays = [&] {
    return detect_names(values, names.days, names.short_days, FillPatternType::weekday, FillPatternType::weekdayShort);
  };
  auto months = [&] {
    return detect_names(values, names.months, names.short_months, FillPatternType::month, FillPatternType::monthShort);
  };
  Match found;
  if (values.size() == 1) {
    if (!values[0].as_text()) return {};
    if (!(found = detect_ordinals(values)) && !(found = detect_text_with_number(values)) &&
        !(found = detect_custom_list(values, lists)) && !(found = weekdays()))
      found = months();
    return found.value_or(FillPattern{});
  }
  if (!(found = detect_date_series(values)) && !(found = detect_time_series(values)) && !(found = weekdays()) &&
      !(found = months()) && !(found = detect_quarters(values)) && !(found = detect_custom_list(values, lists)) &&
      !(found = detect_ordinals(values)) && !(found = detect_text_with_number(values)) &&
      !(found = detect_linear(values)))
    found = detect_growth(values);
  return found.value_or(FillPattern{});
}

}  // namespace zem::fill
