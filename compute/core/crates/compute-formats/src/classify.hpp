#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a number-format code shows, read from its text alone (no culture).
namespace zem::formats {

enum class FormatCategory : std::uint8_t {
  General,
  Number,
  Currency,
  Accounting,
  Date,
  Time,
  Percentage,
  Fraction,
  Scientific,
  Text,
  Special,
  Custom,
};

// The variant name, e.g. "Percentage".
std::string_view format_category_name(FormatCategory category);

// The code without escaped characters, bracketed parts and quoted literals.
std::string strip_format_literals(std::string_view code);
bool is_date_time_format(std::string_view code);
// On a stripped code: a time token, a date token.
bool find_am_pm(std::string_view stripped);
bool format_has_year_token(std::string_view stripped);
FormatCategory detect_format_category(std::string_view code);

}  // namespace zem::formats
