#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The ten built-in culture records: separators, names and patterns that the
// display of numbers and dates reads. Records are constants, shared by reference.
namespace zem::formats {

struct LocaleInfo {
  std::string_view name;  // the culture code, e.g. "en-US"
  std::string_view english_name;
  std::string_view native_name;
  std::string_view language;
  std::string_view decimal_separator;
  std::string_view group_separator;
  std::string_view negative_sign;
  std::string_view positive_sign;
  std::string_view percent_symbol;
  std::string_view per_mille_symbol;
  std::string_view currency_symbol;
  std::string_view currency_code;
  std::string_view date_separator;
  std::string_view time_separator;
  // Patterns use d, dd, dddd, M, MM, MMMM, yyyy, h, H, HH, mm, ss and tt (the
  // designator); text between single quotes is literal.
  std::string_view short_date_pattern;
  std::string_view long_date_pattern;
  std::string_view short_time_pattern;
  std::string_view long_time_pattern;
  std::string_view am_designator;  // may be empty
  std::string_view pm_designator;  // may be empty
  std::array<std::string_view, 12> month_names;  // January first
  std::array<std::string_view, 12> abbreviated_month_names;
  std::array<std::string_view, 7> day_names;  // Sunday first, whatever the first day of the week
  std::array<std::string_view, 7> abbreviated_day_names;
  std::array<std::string_view, 7> shortest_day_names;
  std::string_view true_name;
  std::string_view false_name;
  std::string_view list_separator;
  std::uint8_t number_negative_pattern;
  std::uint8_t number_group_size;
  std::uint8_t percent_positive_pattern;
  std::uint8_t percent_negative_pattern;
  std::uint8_t currency_positive_pattern;
  std::uint8_t currency_negative_pattern;
  std::uint8_t currency_decimal_digits;
  std::uint8_t first_day_of_week;  // 0 Sunday, 1 Monday
};

// The record of exactly this code (case-sensitive); any other code, valid or
// not, gives "en-US".
const LocaleInfo& locale_date_names(std::string_view code);
// The default record, "en-US".
const LocaleInfo& english_date_names();

}  // namespace zem::formats
