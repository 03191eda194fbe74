#include <gtest/gtest.h>

#include <fmt/format.h>

#include "compute/core/crates/compute-cf/src/convert.hpp"

namespace zem::cf {
namespace {

using domain::CFOperator;
using domain::CFRuleType;
using domain::CFRuleWire;
using Kind = CfConvertError::Kind;

CFRuleWire rule(CFRuleType type) {
  CFRuleWire r;
  r.ruleType = type;
  r.priority = 3;
  r.stopIfTrue = true;
  return r;
}

CFRuleWire compare(std::optional<CFOperator> op, std::vector<std::string> values) {
  CFRuleWire r = rule(CFRuleType::cellValue);
  r.op = op;
  r.values = std::move(values);
  return r;
}

domain::CFColorPointWire point(CFValueType type, std::optional<std::string> value, std::string color = "#00FF00") {
  return {type, std::move(value), std::move(color)};
}

CfConvertError error(Kind kind, std::string text = {}) { return {kind, std::move(text)}; }
CfConvertError counted(Kind kind, std::uint32_t expected, std::uint32_t given, CFOperator op = CFOperator::greaterThan) {
  return {kind, {}, op, expected, given};
}

// A converted kind as text, for comparing whole payloads.
std::string describe(const CfRuleKind& payload) {
  struct Describe {
    std::string operator()(const kind::CellCompare& r) const {
      return std::visit(
          [](const auto& o) -> std::string {
            using O = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<O, operand::Text>) return fmt::format("text {} op {}", o.text, int(o.op));
            else if constexpr (std::is_same_v<O, operand::Number>) return fmt::format("number {} op {}", o.value, int(o.op));
            else if constexpr (std::is_same_v<O, operand::Between>) return fmt::format("between {} {}", o.low, o.high);
            else return fmt::format("not between {} {}", o.low, o.high);
          },
          r.operand);
    }
    std::string operator()(const kind::Formula& r) const { return "formula [" + r.formula + "]"; }
    std::string operator()(const kind::Top10& r) const {
      return fmt::format("top {} {} {}", r.rank, r.percent, r.bottom);
    }
    std::string operator()(const kind::AboveAverage& r) const {
      return fmt::format("average {} {} {}", r.std_dev, r.above, r.equal_counts);
    }
    std::string operator()(const kind::DuplicateValues& r) const { return fmt::format("duplicates {}", r.unique); }
    std::string operator()(const kind::TextMatch& r) const { return fmt::format("match {} {}", r.needle, int(r.op)); }
    std::string operator()(const kind::Blanks& r) const { return fmt::format("blanks {}", r.want_blank); }
    std::string operator()(const kind::Errors& r) const { return fmt::format("errors {}", r.want_error); }
    std::string operator()(const kind::TimePeriod& r) const { return fmt::format("period {}", int(r.period)); }
    std::string operator()(const kind::ColorScale&) const { return "colour scale"; }
    std::string operator()(const kind::DataBar&) const { return "data bar"; }
    std::string operator()(const kind::IconSet&) const { return "icon set"; }
  };
  return std::visit(Describe{}, payload);
}

TEST(CfRuleConversion, ConvertsEachKindWithItsDefaults) {
  CFRuleWire contains = rule(CFRuleType::containsText);
  contains.text = "ABC";
  contains.textOperator = domain::CFTextOperator::endsWith;
  CFRuleWire begins = rule(CFRuleType::beginsWith);
  begins.text = "\u00c9t\u00c9";
  begins.textOperator = domain::CFTextOperator::contains;
  CFRuleWire formula = rule(CFRuleType::expression);
  formula.formula = "  A1>2 ";
  CFRuleWire blanks_false = rule(CFRuleType::containsBlanks);
  blanks_false.blanks = false;
  CFRuleWire not_blanks = rule(CFRuleType::notContainsBlanks);
  not_blanks.blanks = true;
  CFRuleWire period = rule(CFRuleType::timePeriod);
  period.datePeriod = CFDatePeriod::lastQuarter;
  const std::vector<std::pair<CFRuleWire, std::string>> cases = {
      {compare(CFOperator::between, {"10", "1"}), "between 1 10"},
      {compare(CFOperator::notBetween, {"-2", "2e1"}), "not between -2 20"},
      {compare(CFOperator::equal, {"abc"}), "text abc op 4"},
      {compare(CFOperator::equal, {"1e3"}), "number 1000 op 4"},
      {formula, "formula [  A1>2 ]"},
      {contains, "match abc 3"},
      {begins, "match \u00e9t\u00e9 2"},
      {blanks_false, "blanks false"},
      {not_blanks, "blanks false"},
      {rule(CFRuleType::containsErrors), "errors true"},
      {rule(CFRuleType::notContainsErrors), "errors false"},
      {rule(CFRuleType::duplicateValues), "duplicates false"},
      {rule(CFRuleType::top10), "top 10 false false"},
      {rule(CFRuleType::aboveAverage), "average 0 true false"},
      {period, "period 10"},
  };
  for (const auto& [wire, expected] : cases) {
    auto converted = convert_cf_rule(wire);
    ASSERT_TRUE(converted.has_value()) << expected;
    EXPECT_EQ(describe(converted->payload), expected);
    EXPECT_EQ(converted->priority, 3);
    EXPECT_TRUE(converted->stop_if_true);
  }
}

TEST(CfRuleConversion, RefusesRulesAtTheirFirstFault) {
  CFRuleWire blank_formula = rule(CFRuleType::expression);
  blank_formula.formula = " \t ";
  CFRuleWire contains = rule(CFRuleType::containsText);
  contains.text = "x";
  CFRuleWire bars = rule(CFRuleType::dataBar);
  bars.dataBar = domain::CFDataBarWire{point(CFValueType::min, {}), point(CFValueType::max, {}), "not a colour"};
  bars.dataBar->minLength = 50;
  bars.dataBar->maxLength = 10;
  CFRuleWire bad_bar_color = bars;
  bad_bar_color.dataBar->maxLength = 90;
  CFRuleWire bad_axis = bad_bar_color;
  bad_axis.dataBar->positiveColor = "#123";
  bad_axis.dataBar->axisColor = "#12";
  CFRuleWire rating = rule(CFRuleType::iconSet);
  rating.iconSet = domain::CFIconSetWire{CFIconSetName::rating4, {{}, {}}};
  CFRuleWire threshold = rule(CFRuleType::iconSet);
  threshold.iconSet =
      domain::CFIconSetWire{CFIconSetName::arrows3, {{CFValueType::percent, "x"}, {CFValueType::number, "1"}}};
  CFRuleWire scale = rule(CFRuleType::colorScale);
  scale.colorScale = domain::CFColorScaleWire{point(CFValueType::number, "abc"), std::nullopt,
                                              point(CFValueType::max, {}, "#zz")};
  const std::vector<std::pair<CFRuleWire, CfConvertError>> cases = {
      {compare(CFOperator::between, {"1", "x"}), error(Kind::InvalidBound, "x")},
      {compare(CFOperator::between, {"1", "inf"}), error(Kind::InvalidBound, "inf")},
      {compare(CFOperator::equal, {}), counted(Kind::ValueCount, 1, 0, CFOperator::equal)},
      {compare(CFOperator::equal, {"1", "2"}), counted(Kind::ValueCount, 1, 2, CFOperator::equal)},
      {compare(std::nullopt, {"1"}), error(Kind::MissingOperator)},
      {blank_formula, error(Kind::MissingFormula)},
      {rule(CFRuleType::expression), error(Kind::MissingFormula)},
      {contains, error(Kind::MissingTextOperator)},
      {rule(CFRuleType::timePeriod), error(Kind::MissingDatePeriod)},
      {rule(CFRuleType::colorScale), error(Kind::MissingColorScale)},
      {rule(CFRuleType::dataBar), error(Kind::MissingDataBar)},
      {rule(CFRuleType::iconSet), error(Kind::MissingIconSet)},
      {bars, counted(Kind::LengthOrder, 50, 10)},
      {bad_bar_color, error(Kind::InvalidColor, "not a colour")},
      {bad_axis, error(Kind::InvalidColor, "#12")},
      {rating, counted(Kind::ThresholdCount, 3, 2)},
      {threshold, error(Kind::InvalidNumber, "x")},
      {scale, error(Kind::InvalidNumber, "abc")},
  };
  for (const auto& [wire, expected] : cases) {
    auto converted = convert_cf_rule(wire);
    ASSERT_FALSE(converted.has_value()) << describe(converted->payload);
    EXPECT_EQ(converted.error(), expected) << int(expected.kind);
  }
}

TEST(CfRuleConversion, ColourPointsReadValuesByType) {
  EXPECT_EQ(convert_color_point(point(CFValueType::min, "abc")).value().value, std::nullopt);
  EXPECT_EQ(convert_color_point(point(CFValueType::formula, "abc")).value().value, std::nullopt);
  EXPECT_EQ(convert_color_point(point(CFValueType::formula, "2.5")).value().value, 2.5);
  EXPECT_EQ(convert_color_point(point(CFValueType::percentile, "50")).value(),
            (CfColorPointEval{50.0, value::Rgba{0, 255, 0, 255}, CFValueType::percentile}));
  EXPECT_EQ(convert_color_point(point(CFValueType::number, "abc")).error(), error(Kind::InvalidNumber, "abc"));
  EXPECT_EQ(convert_color_point(point(CFValueType::number, "1", "")).error(), error(Kind::InvalidColor, ""));
}

TEST(CfRuleConversion, KeepsRangesStyleAndIconDetails) {
  CFRuleWire wire = rule(CFRuleType::iconSet);
  wire.ranges = {{cell::SheetId(7), 0, 0, 4, 1}};
  wire.style = domain::CfRenderStyle{};
  wire.iconSet = domain::CFIconSetWire{
      CFIconSetName::custom,
      {{CFValueType::number, "5", CFThresholdOperator::greaterThan, CustomIcon{CFIconSetName::flags3, 2}}},
      true,
      true};
  auto converted = convert_cf_rule(wire);
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(converted->ranges, wire.ranges);
  EXPECT_TRUE(converted->style.has_value());
  const auto& set = std::get<kind::IconSet>(converted->payload);
  EXPECT_TRUE(set.reverse_order && set.show_icon_only);
  EXPECT_EQ(set.thresholds, (std::vector<CfIconThresholdEval>{{5.0, CFValueType::number,
                                                                CFThresholdOperator::greaterThan,
                                                                CustomIcon{CFIconSetName::flags3, 2}}}));

  CFRuleWire bar = rule(CFRuleType::dataBar);
  bar.dataBar = domain::CFDataBarWire{point(CFValueType::min, {}), point(CFValueType::number, "7"), "#123"};
  bar.dataBar->negativeColor = "#FF0000";
  bar.dataBar->direction = CFDataBarDirection::rightToLeft;
  const auto data_bar = std::get<kind::DataBar>(convert_cf_rule(bar).value().payload);
  EXPECT_EQ(data_bar.max.value, 7.0);
  EXPECT_EQ(data_bar.positive_color, (value::Rgba{0x11, 0x22, 0x33, 255}));
  EXPECT_EQ(data_bar.negative_color, (value::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(data_bar.border_color, std::nullopt);
  EXPECT_EQ(data_bar.direction, CFDataBarDirection::rightToLeft);
}

}  // namespace
}  // namespace zem::cf
