#pragma once

// Keys and orders over cell values shared by pivots, relational operators and
// table filters: sort order, grouping and filter-list key texts, the filter
// order, tolerant equality and the condition test.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::stats {

// Empty, or text that is empty after Unicode white space is trimmed.
bool is_blank(const value::CellValue& v);

struct SortCompareOptions {
  bool descending = false;
  bool case_sensitive = false;
  bool natural = false;
};

struct SortKey {
  enum Kind : std::uint8_t { Number = 0, Text = 1, Boolean = 2, Error = 3, Other = 4 };
  Kind kind = Other;
  std::uint64_t number = 0;  // order key: unsigned order is numeric order, NaN last
  std::string text;          // lower-cased
  bool boolean = false;
  std::uint8_t error_rank = 0;
};

SortKey make_sort_key(const value::CellValue& v);
// Keys of different kinds compare equal.
std::weak_ordering compare_sort_keys(const SortKey& a, const SortKey& b);
// Blanks last in both directions; kinds keep their places when descending.
std::weak_ordering compare_for_sort(const value::CellValue& a, const value::CellValue& b,
                                    const SortCompareOptions& options);

struct DigitRun {
  bool digits = false;
  std::string_view text;
  friend bool operator==(const DigitRun&, const DigitRun&) = default;
};
std::vector<DigitRun> split_digit_runs(std::string_view text);
// Digit runs compare by value ("a007" equals "a7", "item2" before "item10").
std::weak_ordering natural_compare(std::string_view a, std::string_view b, bool case_sensitive);

// Grouping key: numbers by exact value (-0 as 0), texts case-insensitively,
// errors by kind, blanks together.
std::string group_key(const value::CellValue& v);
// Filter value-list key: numbers by shortest decimal text, texts lower-cased.
std::string value_key(const value::CellValue& v);

// Total order of table filters: by type rank, then within the type.
std::weak_ordering compare_filter_values(const value::CellValue& a, const value::CellValue& b);
// Number position in the IEEE total order (-0 below +0, NaN beyond the infinities).
std::int64_t total_order_key(double x);

// Blanks equal blanks; numbers within a relative 1e-12; texts ignoring case;
// errors of one kind and without message.
bool values_equal(const value::CellValue& a, const value::CellValue& b);

bool contains_ignore_case(std::string_view text, std::string_view needle);
bool starts_with_ignore_case(std::string_view text, std::string_view prefix);
bool ends_with_ignore_case(std::string_view text, std::string_view suffix);

struct ValueCondition {
  enum class NoOperand : std::uint8_t { IsBlank, IsNotBlank, AboveAverage, BelowAverage };
  enum class Operator : std::uint8_t {
    Equals,
    NotEquals,
    GreaterThan,
    LessThan,
    GreaterThanOrEqual,
    LessThanOrEqual,
    Contains,
    NotContains,
    StartsWith,
    EndsWith,
  };
  struct Compare {
    Operator op;
    value::CellValue operand;
  };
  struct Range {
    bool not_between = false;
    value::CellValue low;
    value::CellValue high;
  };
  std::variant<NoOperand, Compare, Range> shape;
};

// AboveAverage and BelowAverage answer true: the caller decides them over the column.
bool matches_condition(const value::CellValue& v, const ValueCondition& condition);

}  // namespace zem::stats
