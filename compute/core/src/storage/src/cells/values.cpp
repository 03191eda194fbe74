#include "compute/core/src/storage/src/cells/values.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/base/src/ascii.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/number_parse.hpp"

namespace zem::core::store {

namespace {

using value::trim_unicode_space;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool has_digit(std::string_view text) { return std::any_of(text.begin(), text.end(), is_digit); }

// An optional sign and one or more digits, nothing else, within 32 bits.
std::optional<std::int32_t> read_integer(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    if (value > std::int64_t(1) << 31) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return std::int32_t(value);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(separator, at);
    parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

constexpr std::array<std::string_view, 12> month_names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};

std::optional<std::int32_t> month_from_name(std::string_view text) {
  for (std::size_t i = 0; i < month_names.size(); ++i)
    if (text::equals_ignoring_ascii_case(text, month_names[i])) return std::int32_t(i + 1);
  return std::nullopt;
}

struct DateParts {
  std::int32_t year, month, day;
};

std::optional<DateParts> integers_in_order(std::string_view year, std::string_view month, std::string_view day) {
  auto y = read_integer(year), m = read_integer(month), d = read_integer(day);
  if (!y || !m || !d) return std::nullopt;
  return DateParts{*y, *m, *d};
}

// The date forms, in the order they are tried; none when the shape does not match.
std::optional<DateParts> month_day_year(std::string_view text) {
  auto parts = split(text, '/');
  if (parts.size() != 3 || parts[2].size() != 4) return std::nullopt;
  return integers_in_order(parts[2], parts[0], parts[1]);
}

std::optional<DateParts> year_month_day(std::string_view text) {
  auto parts = split(text, '-');
  if (parts.size() != 3 || parts[0].size() != 4) return std::nullopt;
  return integers_in_order(parts[0], parts[1], parts[2]);
}

std::optional<DateParts> day_month_name_year(std::string_view text) {
  auto parts = split(text, '-');
  if (parts.size() != 3 || parts[2].size() != 4) return std::nullopt;
  auto day = read_integer(parts[0]);
  auto month = month_from_name(parts[1]);
  auto year = read_integer(parts[2]);
  if (!day || !month || !year) return std::nullopt;
  return DateParts{*year, *month, *day};
}

std::optional<DateParts> month_name_day_year(std::string_view text) {
  if (text.find(' ') != 3) return std::nullopt;
  auto month = month_from_name(text.substr(0, 3));
  if (!month) return std::nullopt;
  const std::string_view rest = trim_unicode_space(text.substr(4));
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto day = read_integer(trim_unicode_space(rest.substr(0, comma)));
  const std::string_view year_text = trim_unicode_space(rest.substr(comma + 1));
  auto year = year_text.size() == 4 ? read_integer(year_text) : std::nullopt;
  if (!day || !year) return std::nullopt;
  return DateParts{*year, *month, *day};
}

std::optional<double> valid_date_serial(DateParts date) {
  if (date.year < 1900 || date.year > 2200 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > value::days_in_month(date.year, date.month)) return std::nullopt;
  const double serial = value::ymd_to_serial(date.year, date.month, date.day);
  if (!std::isfinite(serial) || serial < 1) return std::nullopt;
  return serial;
}

// The first date form whose shape matches decides.
std::optional<double> date_serial(std::string_view text) {
  if (!has_digit(text) || text.find_first_of("/-,") == std::string_view::npos) return std::nullopt;
  for (auto form : {month_day_year, year_month_day, day_month_name_year, month_name_day_year})
    if (auto date = form(text)) return valid_date_serial(*date);
  return std::nullopt;
}

// [-](digits[.digits] | .digits)
std::optional<double> plain_number(std::string_view text) {
  std::string_view body = text.starts_with('-') ? text.substr(1) : text;
  const std::size_t point = body.find('.');
  const std::string_view whole = body.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
  auto digits = [](std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); };
  const bool shaped = point == std::string_view::npos ? !whole.empty() && digits(whole)
                                                      : digits(whole) && !fraction.empty() && digits(fraction);
  if (!shaped) return std::nullopt;
  const double value = num::decimal_to_double(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

constexpr std::array<std::string_view, 7> currency_signs = {"$", "\u00A2", "\u00A3", "\u00A5", "\u20AC", "\u20B9", "\u20BD"};

bool starts_formatted_number(std::string_view text) {
  if (is_digit(text.front()) || text.front() == '(' || text.front() == '-') return true;
  return std::any_of(currency_signs.begin(), currency_signs.end(), [&](std::string_view sign) { return text.starts_with(sign); });
}

std::string without_currency_signs(std::string_view text) {
  std::string out(text);
  for (std::string_view sign : currency_signs)
    for (std::size_t at; (at = out.find(sign)) != std::string::npos;) out.erase(at, sign.size());
  return out;
}

void erase_all(std::string& text, char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

// Thousands and decimal separators to the standard syntax.
void normalise_separators(std::string& text) {
  const std::size_t last_comma = text.rfind(',');
  if (last_comma == std::string::npos) return;
  const std::size_t last_point = text.rfind('.');
  const auto swap_to_point = [&] { std::replace(text.begin(), text.end(), ',', '.'); };
  if (last_point != std::string::npos) {
    if (last_comma < last_point) return erase_all(text, ',');
    erase_all(text, '.');
    return swap_to_point();
  }
  const std::size_t n = text.size();
  const auto digit_at_end = [&](std::size_t from_end) { return is_digit(text[n - from_end]); };
  if (n >= 4 && text[n - 4] == ',' && digit_at_end(3) && digit_at_end(2) && digit_at_end(1)) return erase_all(text, ',');
  const bool decimal_comma = (n >= 2 && text[n - 2] == ',' && digit_at_end(1)) ||
                             (n > 2 && text[n - 3] == ',' && digit_at_end(2) && digit_at_end(1));
  if (decimal_comma) return swap_to_point();
  erase_all(text, ',');
}

std::optional<double> formatted_number(std::string_view trimmed) {
  if (!starts_formatted_number(trimmed)) return std::nullopt;
  bool negative = false;
  if (trimmed.size() >= 2 && trimmed.front() == '(' && trimmed.back() == ')') {
    trimmed = trim_unicode_space(trimmed.substr(1, trimmed.size() - 2));
    negative = true;
  }
  std::string cleaned = without_currency_signs(trimmed);
  std::string_view text = trim_unicode_space(cleaned);
  if (!has_digit(text)) return std::nullopt;
  if (text.starts_with('-')) {
    negative = !negative;
    text = trim_unicode_space(text.substr(1));
  }
  bool percent = false;
  if (text.ends_with('%')) {
    percent = true;
    text = trim_unicode_space(text.substr(0, text.size() - 1));
  }
  std::string number(text);
  normalise_separators(number);
  auto value = num::parse_finite(number);
  if (!value) return std::nullopt;
  double result = negative ? -*value : *value;
  return percent ? result / 100 : result;
}

}  // namespace

ParsedInput parse_cell_input(std::string_view input) {
  const std::string_view trimmed = trim_unicode_space(input);
  if (trimmed.empty()) return {ParsedInput::Empty{}};
  if (text::equals_ignoring_ascii_case(trimmed, "true")) return {true};
  if (text::equals_ignoring_ascii_case(trimmed, "false")) return {false};
  if (auto serial = date_serial(trimmed)) return {*serial};
  if (auto number = plain_number(trimmed)) return {*number};
  if (auto number = formatted_number(trimmed)) return {*number};
  return {std::string(input)};
}

value::CellValue to_cell_value(const ParsedInput& parsed) {
  using value::CellValue;
  if (const double* number = std::get_if<double>(&parsed.value)) {
    if (!std::isfinite(*number)) return CellValue::error(value::CellErrorKind::Num);
    return CellValue::number(*number == 0 ? 0.0 : *number);
  }
  if (const bool* boolean = std::get_if<bool>(&parsed.value)) return CellValue::boolean(*boolean);
  if (const std::string* text = std::get_if<std::string>(&parsed.value)) return CellValue::text(*text);
  return CellValue::null();
}

}  // namespace zem::core::store
