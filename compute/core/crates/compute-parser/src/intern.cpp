#include "compute/core/crates/compute-parser/src/intern.hpp"
#include "platform/base/src/ascii.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/base/src/unicode_case.hpp"

namespace zem::parser {
namespace {

// The most common names, so that the many copies of "SUM" or "IF" in a
// workbook share one string.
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

unsigned char fold(char c) { return (unsigned char)text::ascii_upper(c); }

// No table name is longer; a longer name is never looked up.
constexpr std::size_t longest_common_name = 16;
static_assert(std::all_of(common_names.begin(), common_names.end(),
                          [](std::string_view name) { return name.size() <= longest_common_name; }));

constexpr std::uint64_t empty_name_hash = 0xcbf29ce484222325ull;
constexpr std::uint64_t hash_char(std::uint64_t h, char c) { return (h ^ std::uint8_t(c)) * 0x100000001b3ull; }

constexpr std::uint64_t name_hash(std::string_view name) {
  std::uint64_t h = empty_name_hash;
  for (char c : name) h = hash_char(h, c);
  return h;
}

// An open-addressing table over the common names, made at compile time:
// each slot holds 1 + the name's index, 0 when empty.
constexpr std::size_t name_slots = 512;
constexpr auto name_slot_table = [] {
  std::array<std::uint8_t, name_slots> slots{};
  for (std::size_t i = 0; i < common_names.size(); ++i) {
    std::size_t at = name_hash(common_names[i]) % name_slots;
    while (slots[at] != 0) at = (at + 1) % name_slots;
    slots[at] = std::uint8_t(i + 1);
  }
  return slots;
}();

}  // namespace

std::string_view InternedName::text() const {
  if (const auto* shared = std::get_if<std::string_view>(&name_)) return *shared;
  return std::get<std::string>(name_);
}

InternedName intern_name(std::string_view name) {
  if (name.size() <= longest_common_name) {
    char folded[longest_common_name];
    std::uint64_t hash = empty_name_hash;
    for (std::size_t i = 0; i < name.size(); ++i) {
      folded[i] = char(fold(name[i]));
      hash = hash_char(hash, folded[i]);
    }
    const std::string_view key(folded, name.size());
    for (std::size_t at = hash % name_slots; name_slot_table[at] != 0; at = (at + 1) % name_slots) {
      const std::string_view entry = common_names[name_slot_table[at] - 1];
      if (entry == key) return InternedName(entry);
    }
  }
  return InternedName(zem::unicode::upper(name));
}

}  // namespace zem::parser
