#pragma once

#include <optional>

#include "platform/json/src/json_value.hpp"

namespace zem::domain {

enum class FilterType : unsigned char { autoFilter, tableFilter, advancedFilter };
enum class FilterLogic : unsigned char { and_, or_ };
enum class TopBottomDirection : unsigned char { top, bottom };
enum class TopBottomBy : unsigned char { items, percent, sum };

enum class FilterOperator : unsigned char {
  equals,
  notEquals,
  greaterThan,
  greaterThanOrEqual,
  lessThan,
  lessThanOrEqual,
  beginsWith,
  endsWith,
  contains,
  notContains,
  between,
  notBetween,
  isBlank,
  isNotBlank,
  aboveAverage,
  belowAverage,
};

// Shares two names with FilterOperator but is a list of its own.
enum class DynamicFilterRule : unsigned char {
  aboveAverage,
  belowAverage,
  today,
  yesterday,
  tomorrow,
  thisWeek,
  lastWeek,
  nextWeek,
  thisMonth,
  lastMonth,
  nextMonth,
  thisQuarter,
  lastQuarter,
  nextQuarter,
  thisYear,
  lastYear,
  nextYear,
};

// One condition of a condition filter; the operands are kept as given.
struct FilterCondition {
  FilterOperator op = FilterOperator::equals;
  std::optional<json::JsonValue> value;
  std::optional<json::JsonValue> value2;

  friend bool operator==(const FilterCondition&, const FilterCondition&) = default;
};

}  // namespace zem::domain
