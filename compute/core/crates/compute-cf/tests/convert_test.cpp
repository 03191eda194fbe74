#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-cf/src/convert.hpp"

namespace zem::cf {
namespace {

using Kind = CfConvertError::Kind;

CFRuleWire rule(CfRuleType type) {
  CFRuleWire r;
  r.ruleType = type;
  r.priority = 3;
  r.stopIfTrue = true;
  return r;
}

CFRuleWire compare(std::optional<CfOperator> op, std::vector<std::string> values) {
  CFRuleWire r = rule(CfRuleType::cellValue);
  r.op = op;
  r.values = std::move(values);
  return r;
}

CFColorPointWire point(PointType type, std::optional<std::string> value, std::string color = "#00FF00") {
  return {type, std::move(value), std::move(color)};
}

CfConvertError error(Kind kind, std::string text = {}) { return {kind, std::move(text)}; }
CfConvertError counted(Kind kind, std::uint32_t expected, std::uint32_t given, CfOperator op = CfOperator::greaterThan) {
  return {kind, {}, op, expected, given};
}

TEST(CfRuleConversion, ConvertsEachKindWithItsDefaults) {
  struct Case {
    const char* name;
    CFRuleWire wire;
    CfRuleKind expected;
  };
  CFRuleWire contains = rule(CfRuleType::containsText);
  contains.text = "ABC";
  contains.textOperator = TextOperator::endsWith;
  CFRuleWire begins = rule(CfRuleType::beginsWith);
  begins.text = "\u00c9t\u00c9";
  begins.textOperator = TextOperator::contains;
  CFRuleWire formula = rule(CfRuleType::formula);
  formula.formula = "  A1>2 ";
  CFRuleWire blanks_false = rule(CfRuleType::containsBlanks);
  blanks_false.blanks = false;
  CFRuleWire not_blanks = rule(CfRuleType::notContainsBlanks);
  not_blanks.blanks = true;
  CFRuleWire period = rule(CfRuleType::timePeriod);
  period.datePeriod = DatePeriod::lastQuarter;
  const std::vector<Case> cases = {
      {"between reordered", compare(CfOperator::between, {"10", "1"}), CellCompare{BetweenOperand{1, 10}}},
      {"not between", compare(CfOperator::notBetween, {"-2", "2e1"}), CellCompare{NotBetweenOperand{-2, 20}}},
      {"text operand", compare(CfOperator::equal, {"abc"}), CellCompare{TextOperand{"abc", CfOperator::equal}}},
      {"number operand", compare(CfOperator::equal, {"1e3"}), CellCompare{NumberOperand{1000, CfOperator::equal}}},
      {"formula kept with its spaces", formula, FormulaRule{"  A1>2 "}},
      {"contains with its own operator", contains, TextMatch{"abc", TextOperator::endsWith}},
      {"begins ignores the text operator", begins, TextMatch{"\u00e9t\u00e9", TextOperator::beginsWith}},
      {"blanks flag false", blanks_false, Blanks{false}},
      {"not blanks", not_blanks, Blanks{false}},
      {"errors default", rule(CfRuleType::containsErrors), Errors{true}},
      {"not errors", rule(CfRuleType::notContainsErrors), Errors{false}},
      {"duplicates", rule(CfRuleType::duplicateValues), DuplicateValues{false}},
      {"top ten by default", rule(CfRuleType::top10), Top10{10, false, false}},
      {"above average by default", rule(CfRuleType::aboveAverage), AboveAverage{0, true, false}},
      {"time period", period, TimePeriod{DatePeriod::lastQuarter}},
  };
  for (const Case& c : cases) {
    auto converted = convert_cf_rule(c.wire);
    ASSERT_TRUE(converted.has_value()) << c.name;
    EXPECT_TRUE(converted->kind == c.expected) << c.name;
    EXPECT_EQ(converted->priority, 3u);
    EXPECT_TRUE(converted->stop_if_true);
  }
}

TEST(CfRuleConversion, RefusesRulesAtTheirFirstFault) {
  struct Case {
    const char* name;
    CFRuleWire wire;
    CfConvertError expected;
  };
  CFRuleWire blank_formula = rule(CfRuleType::formula);
  blank_formula.formula = " \t ";
  CFRuleWire contains = rule(CfRuleType::containsText);
  contains.text = "x";
  CFRuleWire bars = rule(CfRuleType::dataBar);
  bars.dataBar = CFDataBarWire{point(PointType::min, {}), point(PointType::max, {}), "not a colour"};
  bars.dataBar->minLength = 50;
  bars.dataBar->maxLength = 10;
  CFRuleWire bad_bar_color = bars;
  bad_bar_color.dataBar->maxLength = 90;
  CFRuleWire bad_axis = bad_bar_color;
  bad_axis.dataBar->positiveColor = "#123";
  bad_axis.dataBar->axisColor = "#12";
  CFRuleWire rating = rule(CfRuleType::iconSet);
  rating.iconSet = CFIconSetWire{IconSetName::Rating4, {{}, {}}};
  CFRuleWire threshold = rule(CfRuleType::iconSet);
  threshold.iconSet = CFIconSetWire{IconSetName::Arrows3, {{PointType::percent, "x"}, {PointType::number, "1"}}};
  CFRuleWire scale = rule(CfRuleType::colorScale);
  scale.colorScale = CFColorScaleWire{point(PointType::number, "abc"), std::nullopt, point(PointType::max, {}, "#zz")};
  const std::vector<Case> cases = {
      {"between with a word", compare(CfOperator::between, {"1", "x"}), error(Kind::InvalidBound, "x")},
      {"between with infinity", compare(CfOperator::between, {"1", "inf"}), error(Kind::InvalidBound, "inf")},
      {"no values", compare(CfOperator::equal, {}), counted(Kind::ValueCount, 1, 0, CfOperator::equal)},
      {"two values", compare(CfOperator::equal, {"1", "2"}), counted(Kind::ValueCount, 1, 2, CfOperator::equal)},
      {"no operator", compare(std::nullopt, {"1"}), error(Kind::MissingOperator)},
      {"blank formula", blank_formula, error(Kind::MissingFormula)},
      {"no formula", rule(CfRuleType::formula), error(Kind::MissingFormula)},
      {"contains without operator", contains, error(Kind::MissingTextOperator)},
      {"no period", rule(CfRuleType::timePeriod), error(Kind::MissingDatePeriod)},
      {"no colour scale", rule(CfRuleType::colorScale), error(Kind::MissingColorScale)},
      {"no data bar", rule(CfRuleType::dataBar), error(Kind::MissingDataBar)},
      {"no icon set", rule(CfRuleType::iconSet), error(Kind::MissingIconSet)},
      {"lengths before colours", bars, counted(Kind::LengthOrder, 50, 10)},
      {"bad bar colour", bad_bar_color, error(Kind::InvalidColor, "not a colour")},
      {"bad axis colour", bad_axis, error(Kind::InvalidColor, "#12")},
      {"four icons need three thresholds", rating, counted(Kind::ThresholdCount, 3, 2)},
      {"threshold value", threshold, error(Kind::InvalidNumber, "x")},
      {"scale point value", scale, error(Kind::InvalidNumber, "abc")},
  };
  for (const Case& c : cases) {
    auto converted = convert_cf_rule(c.wire);
    ASSERT_FALSE(converted.has_value()) << c.name;
    EXPECT_EQ(converted.error(), c.expected) << c.name;
  }
}

TEST(CfRuleConversion, ColourPointsReadValuesByType) {
  EXPECT_EQ(convert_color_point(point(PointType::min, "abc")).value().value, std::nullopt);
  EXPECT_EQ(convert_color_point(point(PointType::formula, "abc")).value().value, std::nullopt);
  EXPECT_EQ(convert_color_point(point(PointType::formula, "2.5")).value().value, 2.5);
  EXPECT_EQ(convert_color_point(point(PointType::percentile, "50")).value(),
            (CfColorPointEval{50.0, value::Rgba{0, 255, 0, 255}, PointType::percentile}));
  EXPECT_EQ(convert_color_point(point(PointType::number, "abc")).error(), error(Kind::InvalidNumber, "abc"));
  EXPECT_EQ(convert_color_point(point(PointType::number, "1", "")).error(), error(Kind::InvalidColor, ""));
}

TEST(CfRuleConversion, KeepsRangesStyleAndIconDetails) {
  CFRuleWire wire = rule(CfRuleType::iconSet);
  wire.ranges = {{cell::SheetId(7), 0, 0, 4, 1}};
  wire.iconSet = CFIconSetWire{IconSetName::Custom, {{PointType::number, "5", ThresholdOperator::greaterThan,
                                                      CustomIcon{IconSetName::Flags3, 2}}}, true, true};
  auto converted = convert_cf_rule(wire);
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(converted->ranges, wire.ranges);
  EXPECT_EQ(converted->style, nullptr);
  const auto& set = std::get<IconSet>(converted->kind);
  EXPECT_TRUE(set.reverse_order && set.show_icon_only);
  EXPECT_EQ(set.thresholds, (std::vector<CfIconThresholdEval>{{5.0, PointType::number, ThresholdOperator::greaterThan,
                                                                CustomIcon{IconSetName::Flags3, 2}}}));
}

}  // namespace
}  // namespace zem::cf
