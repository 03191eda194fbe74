#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain-types/src/cf_color_scale.hpp"
#include "domain-types/src/cf_data_bar.hpp"
#include "domain-types/src/cf_icon_set_wire.hpp"
#include "domain-types/src/cf_render_style.hpp"
#include "domain-types/src/range_records.hpp"

namespace zem::domain {

// "formula" is read as another name of `expression`.
enum class CFRuleType : unsigned char {
  cellValue,
  expression,
  colorScale,
  dataBar,
  iconSet,
  top10,
  aboveAverage,
  duplicateValues,
  containsText,
  notContainsText,
  beginsWith,
  endsWith,
  containsBlanks,
  notContainsBlanks,
  containsErrors,
  notContainsErrors,
  timePeriod,
};

enum class CFOperator : unsigned char {
  greaterThan,
  lessThan,
  greaterThanOrEqual,
  lessThanOrEqual,
  equal,
  notEqual,
  between,
  notBetween,
};

enum class CFTextOperator : unsigned char { contains, notContains, beginsWith, endsWith };

enum class CFDatePeriod : unsigned char {
  yesterday,
  today,
  tomorrow,
  last7Days,
  lastWeek,
  thisWeek,
  nextWeek,
  lastMonth,
  thisMonth,
  nextMonth,
  lastQuarter,
  thisQuarter,
  nextQuarter,
  lastYear,
  thisYear,
  nextYear,
};

// One conditional-format rule in the flat form the Python host sends; only
// read, never written.
struct CFRuleWire {
  CFRuleType ruleType = CFRuleType::cellValue;
  std::int32_t priority = 0;
  bool stopIfTrue = false;
  std::optional<CfRenderStyle> style;
  std::optional<CFOperator> op;
  std::vector<std::string> values;
  std::optional<std::string> formula;
  std::optional<CFColorScaleWire> colorScale;
  std::optional<CFDataBarWire> dataBar;
  std::optional<CFIconSetWire> iconSet;
  std::optional<std::string> text;
  std::optional<CFTextOperator> textOperator;
  std::optional<CFDatePeriod> datePeriod;
  std::optional<std::uint32_t> rank;
  std::optional<bool> percent;
  std::optional<bool> bottom;
  std::optional<bool> above;
  std::optional<bool> equalAverage;
  std::optional<std::int32_t> stdDev;
  std::optional<bool> unique;
  std::optional<bool> blanks;
  std::optional<bool> errors;
  std::vector<RangePosRaw> ranges;

  friend bool operator==(const CFRuleWire&, const CFRuleWire&) = default;
};

}  // namespace zem::domain
