#pragma once

// Conditional-format rules in their evaluation form: one kind per test, with
// exactly the data it needs, parsed and checked.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "compute/core/crates/compute-cf/src/cf_wire.hpp"
#include "compute/core/crates/types/value-types/src/hex_color.hpp"

namespace zem::cf {

struct CfColorPointEval {
  std::optional<double> value;
  value::Rgba color;
  PointType type = PointType::min;
  friend bool operator==(const CfColorPointEval&, const CfColorPointEval&) = default;
};

struct CfIconThresholdEval {
  std::optional<double> value;
  PointType type = PointType::min;
  ThresholdOperator op = ThresholdOperator::greaterThanOrEqual;
  std::optional<CustomIcon> customIcon;
  friend bool operator==(const CfIconThresholdEval&, const CfIconThresholdEval&) = default;
};

// The operand of a cell-value comparison.
struct TextOperand {
  std::string text;
  CfOperator op;
  friend bool operator==(const TextOperand&, const TextOperand&) = default;
};
struct NumberOperand {
  double number;
  CfOperator op;
  friend bool operator==(const NumberOperand&, const NumberOperand&) = default;
};
struct BetweenOperand {
  double low;
  double high;
  friend bool operator==(const BetweenOperand&, const BetweenOperand&) = default;
};
struct NotBetweenOperand {
  double low;
  double high;
  friend bool operator==(const NotBetweenOperand&, const NotBetweenOperand&) = default;
};

struct CellCompare {
  std::variant<TextOperand, NumberOperand, BetweenOperand, NotBetweenOperand> operand;
  friend bool operator==(const CellCompare&, const CellCompare&) = default;
};
struct FormulaRule {
  std::string formula;  // as given, not trimmed
  friend bool operator==(const FormulaRule&, const FormulaRule&) = default;
};
struct Top10 {
  std::uint32_t rank = 10;
  bool percent = false;
  bool bottom = false;
  friend bool operator==(const Top10&, const Top10&) = default;
};
struct AboveAverage {
  std::int32_t std_dev = 0;
  bool above = true;
  bool equal_counts = false;
  friend bool operator==(const AboveAverage&, const AboveAverage&) = default;
};
struct DuplicateValues {
  bool unique = false;
  friend bool operator==(const DuplicateValues&, const DuplicateValues&) = default;
};
struct TextMatch {
  std::string needle;  // lower-cased
  TextOperator op = TextOperator::contains;
  friend bool operator==(const TextMatch&, const TextMatch&) = default;
};
struct Blanks {
  bool want_blank = true;
  friend bool operator==(const Blanks&, const Blanks&) = default;
};
struct Errors {
  bool want_error = true;
  friend bool operator==(const Errors&, const Errors&) = default;
};
struct TimePeriod {
  DatePeriod period = DatePeriod::today;
  friend bool operator==(const TimePeriod&, const TimePeriod&) = default;
};
struct ColorScale {
  CfColorPointEval min;
  std::optional<CfColorPointEval> mid;
  CfColorPointEval max;
  friend bool operator==(const ColorScale&, const ColorScale&) = default;
};
struct DataBar {
  CfColorPointEval min;
  CfColorPointEval max;
  value::Rgba positive_color;
  std::optional<value::Rgba> negative_color;
  std::optional<value::Rgba> border_color;
  std::optional<value::Rgba> negative_border_color;
  std::optional<value::Rgba> axis_color;
  bool show_border = false;
  bool gradient = false;
  std::string direction;
  AxisPosition axis_position = AxisPosition::automatic;
  bool show_value = true;
  bool match_positive_fill_color = false;
  bool match_positive_border_color = false;
  std::uint8_t min_length = 10;
  std::uint8_t max_length = 90;
  friend bool operator==(const DataBar&, const DataBar&) = default;
};
struct IconSet {
  IconSetName name = IconSetName::Arrows3;
  bool reverse_order = false;
  bool show_icon_only = false;
  std::vector<CfIconThresholdEval> thresholds;
  friend bool operator==(const IconSet&, const IconSet&) = default;
};

using CfRuleKind = std::variant<CellCompare, FormulaRule, Top10, AboveAverage, DuplicateValues, TextMatch, Blanks,
                                Errors, TimePeriod, ColorScale, DataBar, IconSet>;

struct CfEvalRule {
  CfRuleKind kind;
  std::vector<domain::RangePosRaw> ranges;
  StyleRef style;  // none when the wire rule had none
  std::uint32_t priority = 0;
  bool stop_if_true = false;
};

}  // namespace zem::cf
