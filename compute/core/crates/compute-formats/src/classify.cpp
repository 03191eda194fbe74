#include "compute/core/crates/compute-formats/src/classify.hpp"

#include <array>

#include "compute/core/crates/compute-formats/src/format_code.hpp"
#include "compute/core/crates/compute-formats/src/utf8.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::formats {
namespace {

bool has_any_of(std::string_view text, std::string_view bytes) { return text.find_first_of(bytes) != text.npos; }

bool has_am_pm_marker(std::string_view stripped) {
  const std::string upper = unicode::upper(stripped);
  return upper.find("AM/PM") != upper.npos || upper.find("A/P") != upper.npos;
}

bool is_fraction_neighbour(char c) { return c == '#' || c == '?' || (c >= '0' && c <= '9'); }

bool has_fraction_slash(std::string_view s) {
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] == '/' && is_fraction_neighbour(s[i - 1]) && is_fraction_neighbour(s[i + 1])) return true;
  }
  return false;
}

bool has_exponent(std::string_view s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if ((s[i] == 'E' || s[i] == 'e') && (s[i + 1] == '+' || s[i + 1] == '-')) return true;
  }
  return false;
}

bool has_currency(std::string_view s) {
  static constexpr std::string_view symbols[] = {"$",          "\u00a3", "\u00a5", "\u20a9", "\u20ac",
                                                 "\u20b1",     "\u20b9", "\u20ba", "\u20bd", "\u0e3f"};
  static constexpr std::string_view codes[] = {"CHF", "CA$", "A$", "HK$", "NT$", "S$", "R$", "Mex$", "AED", "SAR"};
  for (std::string_view symbol : symbols) {
    if (s.find(symbol) != s.npos) return true;
  }
  for (std::string_view code : codes) {
    if (s.find(code) != s.npos) return true;
  }
  return false;
}

bool is_special(std::string_view code) {
  return code == "00000" || code == "00000-0000" || code == "000-00-0000" || code == "(###) ###-####";
}

}  // namespace

std::string_view format_category_name(FormatCategory category) {
  static constexpr std::array<std::string_view, 12> names{"General",    "Number",   "Currency",   "Accounting",
                                                          "Date",       "Time",     "Percentage", "Fraction",
                                                          "Scientific", "Text",     "Special",    "Custom"};
  return names[std::size_t(category)];
}

std::string strip_format_literals(std::string_view code) {
  std::string out;
  out.reserve(code.size());
  std::size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    if (c == '\\' && i + 1 < code.size()) {
      i += 1 + utf8_length_at(code, i + 1);
    } else if (c == '[' || c == '"') {
      const std::size_t close = code.find(c == '[' ? ']' : '"', i + 1);
      i = close == code.npos ? code.size() : close + 1;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

bool find_am_pm(std::string_view stripped) {
  return has_any_of(stripped, "hHsS") || has_am_pm_marker(stripped);
}

bool format_has_year_token(std::string_view stripped) { return has_any_of(stripped, "yYdD"); }

bool is_date_time_format(std::string_view code) {
  if (code == "@" || is_general_code(code)) return false;
  const std::string s = strip_format_literals(code);
  if (has_any_of(s, "yYdDhH") || has_am_pm_marker(s)) return true;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != 's' && s[i] != 'S') continue;
    if (i == 0 || (s[i - 1] != '#' && s[i - 1] != '0')) return true;
  }
  return false;
}

FormatCategory detect_format_category(std::string_view code) {
  if (code.empty()) return FormatCategory::General;
  if (code == "@") return FormatCategory::Text;
  if (is_general_code(code)) return FormatCategory::General;
  const std::string s = strip_format_literals(code);
  if (is_date_time_format(code)) {
    if (!find_am_pm(s)) return FormatCategory::Date;
    return format_has_year_token(s) ? FormatCategory::Date : FormatCategory::Time;
  }
  if (s.find('%') != s.npos) return FormatCategory::Percentage;
  if (has_exponent(s)) return FormatCategory::Scientific;
  if (has_fraction_slash(s)) return FormatCategory::Fraction;
  if (code.starts_with("_(")) return FormatCategory::Accounting;
  if (has_currency(s)) return FormatCategory::Currency;
  if (is_special(code)) return FormatCategory::Special;
  if (has_any_of(s, "#0")) return FormatCategory::Number;
  return FormatCategory::Custom;
}

}  // namespace zem::formats
