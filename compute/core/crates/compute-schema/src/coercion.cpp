#include "compute/core/crates/compute-schema/src/coercion.hpp"

#include <array>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "compute/core/crates/compute-schema/src/patterns.hpp"
#include "compute/core/crates/compute-schema/src/schema_numbers.hpp"
#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::schema {

namespace {

using value::CellValue;

std::unexpected<std::string> fails(std::string message) { return std::unexpected(std::move(message)); }

std::string_view text_of(const CellValue& v) { return **v.as_text(); }

std::string ascii_lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = text::ascii_lower(c);
  return out;
}

std::optional<double> finite(std::optional<double> x) {
  if (x && !std::isfinite(*x)) return std::nullopt;
  return x;
}

std::vector<std::string_view> split_time_parts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == ':') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

// Hour, minute and second (0 when not given) from two or three number parts.
std::optional<std::array<double, 3>> time_parts(std::string_view text) {
  const auto parts = split_time_parts(text);
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  std::array<double, 3> hms{0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto x = parse_number(parts[i]);
    if (!x) return std::nullopt;
    hms[i] = *x;
  }
  return hms;
}

bool minute_second_ok(const std::array<double, 3>& t) { return t[1] >= 0 && t[1] <= 59 && t[2] >= 0 && t[2] < 60; }

double day_fraction(double hour, double minute, double second) { return (hour + minute / 60 + second / 3600) / 24; }

double positive_fraction(double x) { return x - std::floor(x); }

std::optional<double> twelve_hour(std::string_view lowered) {
  std::string_view rest;
  bool pm = false;
  if (lowered.ends_with("am") || lowered.ends_with("pm")) {
    pm = lowered.ends_with("pm");
    rest = lowered.substr(0, lowered.size() - 2);
  } else if (lowered.ends_with("a.m.") || lowered.ends_with("p.m.")) {
    pm = lowered.ends_with("p.m.");
    rest = lowered.substr(0, lowered.size() - 4);
  } else {
    return std::nullopt;
  }
  auto t = time_parts(value::trim_unicode_space(rest));
  if (!t || !((*t)[0] >= 1 && (*t)[0] <= 12) || !minute_second_ok(*t)) return std::nullopt;
  double hour = (*t)[0];
  if (hour == 12) hour = pm ? 12 : 0;
  else if (pm) hour += 12;
  return day_fraction(hour, (*t)[1], (*t)[2]);
}

std::optional<double> twenty_four_hour(std::string_view text) {
  auto t = time_parts(text);
  if (!t || !((*t)[0] >= 0 && (*t)[0] <= 23) || !minute_second_ok(*t)) return std::nullopt;
  return day_fraction((*t)[0], (*t)[1], (*t)[2]);
}

std::optional<double> compact_time(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  const int hour = two(0), minute = two(2), second = text.size() == 6 ? two(4) : 0;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return day_fraction(hour, minute, second);
}

}  // namespace

std::string strip_number_decorations(std::string_view text) { return without_signs(text, " \t$,"); }

Coerced coerce_to_string(const CellValue& v) {
  switch (v.kind()) {
    case CellValue::Kind::Text: return std::string(text_of(v));
    case CellValue::Kind::Boolean: return std::string(*v.as_boolean() ? "true" : "false");
    case CellValue::Kind::Error: return std::string(value::error_kind_literal(v.as_error()->kind));
    case CellValue::Kind::Null: return std::string();
    case CellValue::Kind::Array: return std::string("[Array]");
    case CellValue::Kind::Number: break;
  }
  return whole_or_number_text(*v.as_number());
}

Coerced coerce_to_number(const CellValue& v) {
  if (const double* x = v.as_number()) return *x;
  if (const bool* b = v.as_boolean()) return *b ? 1.0 : 0.0;
  if (!v.as_text()) return fails("Cannot coerce value to number");
  const std::string s = strip_number_decorations(value::trim_unicode_space(text_of(v)));
  if (s.ends_with('%'))
    if (auto x = parse_number(std::string_view(s).substr(0, s.size() - 1))) return *x / 100;
  if (auto x = finite(parse_number(s))) return *x;
  return fails(fmt::format("Cannot parse \"{}\" as number", text_of(v)));
}

Coerced coerce_to_boolean(const CellValue& v) {
  if (const double* x = v.as_number()) return *x != 0;
  if (const bool* b = v.as_boolean()) return *b;
  if (!v.as_text()) return fails("Cannot coerce value to boolean");
  const std::string t = ascii_lowered(value::trim_unicode_space(text_of(v)));
  if (t.empty() || t == "false" || t == "no" || t == "off" || t == "0") return false;
  if (t == "true" || t == "yes" || t == "on" || t == "1") return true;
  return fails(fmt::format("Cannot coerce \"{}\" to boolean", text_of(v)));
}

Coerced coerce_to_date(const CellValue& v) {
  if (const double* x = v.as_number()) return *x;
  if (!v.as_text()) return fails("Cannot coerce value to date");
  const std::string_view t = value::trim_unicode_space(text_of(v));
  if (is_date_text(t)) return std::string(t);
  if (auto x = finite(parse_number(t))) return *x;
  return fails(fmt::format("Cannot coerce \"{}\" to date", text_of(v)));
}

Coerced coerce_to_null(const CellValue& v) {
  const double* x = v.as_number();
  const bool* b = v.as_boolean();
  if ((x && *x == 0) || v.is_null() || (v.as_text() && text_of(v).empty()) || (b && !*b)) return CoercedNull{};
  return fails("Value is not empty");
}

Coerced coerce_to_currency(const CellValue& v) {
  if (const double* x = v.as_number()) return *x;
  if (!v.as_text()) return coerce_to_number(v);
  const std::string_view t = value::trim_unicode_space(text_of(v));
  const bool negative = t.find_first_of("(-") != std::string_view::npos;
  std::string bare;
  for (char c : t)
    if (c != '(' && c != ')') bare.push_back(c);
  auto x = finite(parse_number(strip_number_decorations(bare)));
  if (!x) return coerce_to_number(v);
  return negative && *x > 0 ? -*x : *x;
}

Coerced coerce_to_percentage(const CellValue& v) {
  auto scaled = [](double x) { return std::fabs(x) > 1 ? x / 100 : x; };
  if (const double* x = v.as_number()) return scaled(*x);
  if (!v.as_text()) return fails("Cannot coerce value to percentage");
  const std::string_view t = value::trim_unicode_space(text_of(v));
  if (t.ends_with('%'))
    if (auto x = parse_number(value::trim_unicode_space(t.substr(0, t.size() - 1)))) return *x / 100;
  if (auto x = finite(parse_number(t))) return scaled(*x);
  return fails(fmt::format("Cannot coerce \"{}\" to percentage", text_of(v)));
}

Coerced coerce_to_integer(const CellValue& v) {
  auto number = coerce_to_number(v);
  if (!number) return number;
  return std::round(std::get<double>(*number));
}

Coerced coerce_to_time(const CellValue& v) {
  if (const double* x = v.as_number()) return positive_fraction(*x);
  if (!v.as_text()) return fails("Cannot coerce value to time");
  const std::string_view t = value::trim_unicode_space(text_of(v));
  const std::string lowered = ascii_lowered(t);
  if (auto x = twelve_hour(value::trim_unicode_space(lowered))) return *x;
  if (auto x = twenty_four_hour(t)) return *x;
  if (auto x = compact_time(t)) return *x;
  if (auto x = finite(parse_number(t))) return positive_fraction(*x);
  return fails(fmt::format("Cannot coerce \"{}\" to time", t));
}

}  // namespace zem::schema
