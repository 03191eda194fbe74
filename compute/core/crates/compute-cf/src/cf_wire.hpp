#pragma once

// Conditional-format rules in their flat wire form, as the rule-evaluation
// request and the sheet's stored formats hand them to conversion.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain-types/src/range_records.hpp"

namespace zem::domain {
struct CfRenderStyle;
}

namespace zem::cf {

// The style a matching rule applies; conversion moves it unchanged.
using StyleRef = std::shared_ptr<const domain::CfRenderStyle>;

enum class CfRuleType : std::uint8_t {
  cellValue,
  formula,  // also named "expression"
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

enum class CfOperator : std::uint8_t {
  greaterThan,
  lessThan,
  greaterThanOrEqual,
  lessThanOrEqual,
  equal,
  notEqual,
  between,
  notBetween,
};

enum class TextOperator : std::uint8_t { contains, notContains, beginsWith, endsWith };

enum class DatePeriod : std::uint8_t {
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

enum class PointType : std::uint8_t { min, max, percent, percentile, number, formula };

enum class IconSetName : std::uint8_t {
  Arrows3,
  ArrowsGray3,
  Flags3,
  TrafficLights1_3,
  TrafficLights2_3,
  Signs3,
  Symbols3,
  Symbols2_3,
  Stars3,
  Triangles3,
  Arrows4,
  ArrowsGray4,
  RedToBlack4,
  Rating4,
  TrafficLights4,
  Symbols4,
  Symbols2_4,
  Arrows5,
  ArrowsGray5,
  Rating5,
  Quarters5,
  Boxes5,
  NoIcons,
  Custom,
};

enum class ThresholdOperator : std::uint8_t { greaterThan, greaterThanOrEqual };
enum class AxisPosition : std::uint8_t { automatic, midpoint, none };

struct CFColorPointWire {
  PointType type = PointType::min;
  std::optional<std::string> value;
  std::string color;
};

struct CFColorScaleWire {
  CFColorPointWire minPoint;
  std::optional<CFColorPointWire> midPoint;
  CFColorPointWire maxPoint;
};

struct CFDataBarWire {
  CFColorPointWire minPoint;
  CFColorPointWire maxPoint;
  std::string positiveColor;
  std::optional<std::string> negativeColor;
  std::optional<std::string> borderColor;
  std::optional<std::string> negativeBorderColor;
  std::optional<std::string> axisColor;
  bool showBorder = false;
  bool gradient = false;
  std::string direction;  // passed through unchanged
  AxisPosition axisPosition = AxisPosition::automatic;
  bool showValue = true;
  bool matchPositiveFillColor = false;
  bool matchPositiveBorderColor = false;
  std::uint8_t minLength = 10;
  std::uint8_t maxLength = 90;
};

struct CustomIcon {
  IconSetName iconSet = IconSetName::Arrows3;
  std::uint32_t iconIndex = 0;
  friend bool operator==(const CustomIcon&, const CustomIcon&) = default;
};

struct CFIconThresholdWire {
  PointType type = PointType::min;
  std::optional<std::string> value;
  ThresholdOperator op = ThresholdOperator::greaterThanOrEqual;  // "operator"
  std::optional<CustomIcon> customIcon;
};

struct CFIconSetWire {
  IconSetName iconSetName = IconSetName::Arrows3;
  std::vector<CFIconThresholdWire> thresholds;
  bool reverseOrder = false;
  bool showIconOnly = false;
};

struct CFRuleWire {
  CfRuleType ruleType = CfRuleType::cellValue;
  std::uint32_t priority = 0;
  bool stopIfTrue = false;
  std::vector<domain::RangePosRaw> ranges;
  StyleRef style;
  std::optional<CfOperator> op;  // "operator"
  std::vector<std::string> values;
  std::optional<std::string> formula;
  std::optional<std::string> text;
  std::optional<TextOperator> textOperator;
  std::optional<std::uint32_t> rank;
  std::optional<std::int32_t> stdDev;
  std::optional<bool> percent;
  std::optional<bool> bottom;
  std::optional<bool> above;
  std::optional<bool> equalAverage;
  std::optional<bool> unique;
  std::optional<bool> blanks;
  std::optional<bool> errors;
  std::optional<DatePeriod> datePeriod;
  std::optional<CFColorScaleWire> colorScale;
  std::optional<CFDataBarWire> dataBar;
  std::optional<CFIconSetWire> iconSet;
};

}  // namespace zem::cf
