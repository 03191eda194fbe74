#include "compute/core/crates/compute-parser/src/intern.hpp"
#include "compute/core/crates/types/value-types/src/ascii.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace zem::parser {
namespace {

// The most common names, sorted by byte value, so that the many copies of
// "SUM" or "IF" in a workbook share one string.
constexpr std::array<std::string_view, 148> common_names{
    "ABS",        "ADDRESS",     "AND",        "AREAS",       "ARRAYFORMULA", "AVERAGE",     "AVERAGEIF",
    "AVERAGEIFS", "BYCOL",       "BYROW",      "CEILING",     "CELL",         "CHAR",        "CHOOSE",
    "CHOOSECOLS", "CHOOSEROWS",  "CLEAN",      "CODE",        "COLUMN",       "COLUMNS",     "CONCAT",
    "CONCATENATE", "COUNT",      "COUNTA",     "COUNTBLANK",  "COUNTIF",      "COUNTIFS",    "DATE",
    "DAY",        "DOLLAR",      "DROP",       "ERROR.TYPE",  "EXACT",        "EXP",         "EXPAND",
    "FALSE",      "FILTER",      "FIND",       "FIXED",       "FLOOR",        "FORMULATEXT", "GETPIVOTDATA",
    "HLOOKUP",    "HOUR",        "HSTACK",     "HYPERLINK",   "IF",           "IFERROR",     "IFNA",
    "IFS",        "INDEX",       "INDIRECT",   "INFO",        "INT",          "ISBLANK",     "ISERROR",
    "ISFORMULA",  "ISLOGICAL",   "ISNA",       "ISNUMBER",    "ISOMITTED",    "ISTEXT",      "LAMBDA",
    "LARGE",      "LEFT",        "LEN",        "LET",         "LN",           "LOG",         "LOOKUP",
    "LOWER",      "MAKEARRAY",   "MAP",        "MATCH",       "MAX",          "MAXIFS",      "MEDIAN",
    "MID",        "MIN",         "MINIFS",     "MINUTE",      "MOD",          "MONTH",       "N",
    "NA",         "NOT",         "NOW",        "NUMBERVALUE", "OFFSET",       "OR",          "PERCENTILE",
    "PI",         "POWER",       "PRODUCT",    "PROPER",      "RAND",         "RANDARRAY",   "RANK",
    "REDUCE",     "REPLACE",     "REPT",       "RIGHT",       "ROUND",        "ROUNDDOWN",   "ROUNDUP",
    "ROW",        "ROWS",        "SCAN",       "SEARCH",      "SECOND",       "SEQUENCE",    "SHEET",
    "SHEETS",     "SIGN",        "SMALL",      "SORT",        "SORTBY",       "SQRT",        "STDEV",
    "SUBSTITUTE", "SUM",         "SUMIF",      "SUMIFS",      "SUMPRODUCT",   "SWITCH",      "T",
    "TAKE",       "TEXT",        "TEXTJOIN",   "TOCOL",       "TODAY",        "TOROW",       "TRANSPOSE",
    "TRIM",       "TRUE",        "TYPE",       "UNIQUE",      "UPPER",        "VALUE",       "VAR",
    "VLOOKUP",    "VSTACK",      "WRAPCOLS",   "WRAPROWS",    "XLOOKUP",      "XMATCH",      "XOR",
    "YEAR",
};

unsigned char fold(char c) { return (unsigned char)value::ascii_upper(c); }

// Byte order with the name's ASCII lower case compared as upper case.
int compare_folded(std::string_view name, std::string_view entry) {
  const std::size_t n = std::min(name.size(), entry.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char a = fold(name[i]);
    const unsigned char b = (unsigned char)entry[i];
    if (a != b) return a < b ? -1 : 1;
  }
  return name.size() < entry.size() ? -1 : (name.size() > entry.size() ? 1 : 0);
}

std::string upper_case(std::string_view name) {
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; });
  if (ascii) {
    std::string out(name);
    for (char& c : out) c = char(fold(c));
    return out;
  }
  std::string out;
  icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), int32_t(name.size())))
      .toUpper(icu::Locale::getRoot())
      .toUTF8String(out);
  return out;
}

}  // namespace

std::string_view InternedName::text() const {
  if (const auto* shared = std::get_if<std::string_view>(&name_)) return *shared;
  return std::get<std::string>(name_);
}

InternedName intern_name(std::string_view name) {
  // The table is short and every name starts with a letter: search only the
  // entries that share the name's first letter.
  static const auto first_letter_ranges = [] {
    std::array<std::pair<std::uint8_t, std::uint8_t>, 26> ranges{};
    for (std::size_t i = common_names.size(); i-- > 0;) {
      auto& range = ranges[std::size_t(common_names[i][0] - 'A')];
      if (range.second == 0) range.second = std::uint8_t(i + 1);
      range.first = std::uint8_t(i);
    }
    return ranges;
  }();
  const unsigned char first = name.empty() ? 0 : fold(name[0]);
  if (first >= 'A' && first <= 'Z') {
    const auto [begin, end] = first_letter_ranges[first - 'A'];
    const auto it = std::lower_bound(common_names.begin() + begin, common_names.begin() + end, name,
                                     [](std::string_view entry, std::string_view n) { return compare_folded(n, entry) > 0; });
    if (it != common_names.begin() + end && compare_folded(name, *it) == 0) return InternedName(*it);
  }
  return InternedName(upper_case(name));
}

}  // namespace zem::parser
