#pragma once

// Conditional-format rules in their evaluation form: one kind per test, with
// exactly the data it needs, parsed and checked.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "compute/core/crates/compute-cf/src/cf_rule_kinds.hpp"
#include "compute/core/crates/types/value-types/src/hex_color.hpp"
#include "domain-types/src/cf_render_style.hpp"
#include "domain-types/src/cf_rule_wire.hpp"

namespace zem::cf {

using domain::CFDataBarAxisPosition;
using domain::CFDataBarDirection;
using domain::CFDatePeriod;
using domain::CFIconSetName;
using domain::CFThresholdOperator;
using domain::CFValueType;
using domain::CustomIcon;

struct CfColorPointEval {
  std::optional<double> value;
  value::Rgba color;
  CFValueType type = CFValueType::min;
  friend bool operator==(const CfColorPointEval&, const CfColorPointEval&) = default;
};

struct CfIconThresholdEval {
  std::optional<double> value;
  CFValueType type = CFValueType::min;
  CFThresholdOperator op = CFThresholdOperator::greaterThanOrEqual;
  std::optional<CustomIcon> customIcon;
  friend bool operator==(const CfIconThresholdEval&, const CfIconThresholdEval&) = default;
};

namespace kind {
struct Top10 {
  std::uint32_t rank = 10;
  bool percent = false;
  bool bottom = false;
};
struct AboveAverage {
  std::int32_t std_dev = 0;
  bool above = true;
  bool equal_counts = false;
};
struct DuplicateValues {
  bool unique = false;
};
struct TimePeriod {
  CFDatePeriod period = CFDatePeriod::today;
};
struct ColorScale {
  CfColorPointEval min;
  std::optional<CfColorPointEval> mid;
  CfColorPointEval max;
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
  CFDataBarDirection direction = CFDataBarDirection::leftToRight;
  CFDataBarAxisPosition axis_position = CFDataBarAxisPosition::automatic;
  bool show_value = true;
  bool match_positive_fill_color = false;
  bool match_positive_border_color = false;
  std::uint8_t min_length = 10;
  std::uint8_t max_length = 90;
};
struct IconSet {
  CFIconSetName name = CFIconSetName::arrows3;
  bool reverse_order = false;
  bool show_icon_only = false;
  std::vector<CfIconThresholdEval> thresholds;
};
}  // namespace kind

using CfRuleKind = std::variant<kind::CellCompare, kind::Formula, kind::Top10, kind::AboveAverage, kind::DuplicateValues,
                                kind::TextMatch, kind::Blanks, kind::Errors, kind::TimePeriod, kind::ColorScale,
                                kind::DataBar, kind::IconSet>;

struct CfEvalRule {
  CfRuleKind payload;
  std::vector<domain::RangePosRaw> ranges;
  std::optional<domain::CfRenderStyle> style;
  decltype(domain::CFRuleWire::priority) priority = 0;
  bool stop_if_true = false;
};

}  // namespace zem::cf
