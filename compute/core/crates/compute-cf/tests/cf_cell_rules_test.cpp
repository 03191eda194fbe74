#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/core/crates/compute-cf/src/cf_cell_effect.hpp"
#include "compute/core/crates/compute-cf/src/cf_cell_rules.hpp"

namespace zem::cf {
namespace {

using value::CellValue;

CellValue num(double x) { return CellValue::number(x); }
CellValue text(const char* t) { return CellValue::text(t); }
CellValue boolean(bool b) { return CellValue::boolean(b); }
CellValue error() { return CellValue::error(value::CellErrorKind::Div0); }
CellValue empty() { return CellValue::null(); }

kind::CellCompare number_rule(CFOperator op, double v) { return {operand::Number{v, op}}; }
kind::CellCompare text_rule(CFOperator op, const char* s) { return {operand::Text{s, op}}; }

TEST(CellCompareRule, NumberOperandsCompareWithinARelativeTolerance) {
  using enum CFOperator;
  struct Case {
    CellValue cell;
    CFOperator op;
    double v;
    bool match;
  } cases[] = {
      {num(10.000000000000001), greaterThan, 10, false},
      {num(10.00001), greaterThan, 10, true},
      {num(10), greaterThan, 10, false},
      {num(0.1 + 0.2), equal, 0.3, true},
      {num(0.1 + 0.2), notEqual, 0.3, false},
      {num(9), lessThan, 10, true},
      {num(10), lessThan, 10, false},
      {num(10.000000000000001), lessThanOrEqual, 10, true},
      {num(9.9999999999999999), greaterThanOrEqual, 10, true},
      {num(9.9), greaterThanOrEqual, 10, false},
      {num(0), equal, 0, true},
      {num(1e-16), equal, 0, false},  // relative to the larger magnitude, so never near 0
      {num(-5), lessThanOrEqual, -5, true},
      {text("12"), greaterThan, 10, true},
      {text(" 12"), greaterThan, 10, false},
      {text("abc"), notEqual, 10, true},
      {text("abc"), equal, 10, false},
      {text("abc"), lessThan, 10, false},
      {empty(), notEqual, 5, true},
      {empty(), equal, 0, false},
      {empty(), lessThan, 5, false},
      {error(), notEqual, 5, true},
      {error(), greaterThan, 5, false},
      {boolean(true), equal, 1, true},
      {boolean(false), lessThan, 1, true},
      {num(std::nan("")), notEqual, 5, false},
      {text("nan"), notEqual, 5, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matches(c.cell, number_rule(c.op, c.v)), c.match)
        << value::debug_text(c.cell) << " op " << int(c.op) << " " << c.v;
  }
}

TEST(CellCompareRule, TextOperandsMatchOnlyEqualityIgnoringCase) {
  using enum CFOperator;
  struct Case {
    CellValue cell;
    CFOperator op;
    const char* s;
    bool match;
  } cases[] = {
      {text("YES"), equal, "yes", true},     {text("Yes"), equal, "yes", true},
      {text("yes"), equal, "yes", true},     {text("yes"), greaterThan, "yes", false},
      {text("no"), notEqual, "yes", true},   {num(1), equal, "1x", false},
      {num(1), notEqual, "1x", true},        {num(2.5), equal, "2.5", true},
      {num(1e21), equal, "1000000000000000000000", true},
      {empty(), notEqual, "yes", true},      {empty(), equal, "", true},
      {boolean(true), equal, "true", false}, {boolean(true), notEqual, "yes", false},
      {error(), notEqual, "yes", false},     {text("ÄRGER"), equal, "ärger", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matches(c.cell, text_rule(c.op, c.s)), c.match) << value::debug_text(c.cell) << " " << c.s;
  }
}

TEST(CellCompareRule, BetweenBoundsAreInclusiveAndNeedANumber) {
  const kind::CellCompare between{operand::Between{1, 10}};
  const kind::CellCompare not_between{operand::NotBetween{1, 10}};
  struct Case {
    CellValue cell;
    bool in;
    bool out;
  } cases[] = {
      {num(1), true, false},         {num(10), true, false},   {num(5.5), true, false},
      {num(0), false, true},         {num(11), false, true},   {num(10.000000000000001), true, false},
      {text("5"), true, false},      {text("abc"), false, false}, {empty(), false, false},
      {error(), false, false},       {boolean(true), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matches(c.cell, between), c.in) << value::debug_text(c.cell);
    EXPECT_EQ(matches(c.cell, not_between), c.out) << value::debug_text(c.cell);
  }
}

TEST(FormulaRule, MatchesOnTrueOrANonZeroNumber) {
  struct Case {
    std::optional<CellValue> result;
    bool match;
  } cases[] = {
      {num(2), true},         {num(-0.5), true},          {num(std::nan("")), true}, {num(0), false},
      {boolean(true), true},  {boolean(false), false},    {text("TRUE"), false},     {error(), false},
      {empty(), false},       {std::nullopt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(matches(c.result, kind::Formula{"A1>0"}), c.match);
}

TEST(TextMatchRule, ComparesLowerCasedLiterals) {
  using enum CFTextOperator;
  struct Case {
    CellValue cell;
    CFTextOperator op;
    const char* needle;
    bool match;
  } cases[] = {
      {text("Hello World"), contains, "o w", true},
      {text("Hello World"), notContains, "o w", false},
      {text("Hello"), beginsWith, "he", true},
      {text("Hello"), endsWith, "LO", false},  // needles arrive lower-cased
      {text("Hello"), endsWith, "lo", true},
      {num(12.5), beginsWith, "12.", true},
      {boolean(true), contains, "tru", true},
      {empty(), contains, "", true},
      {empty(), notContains, "a", true},
      {error(), contains, "", false},
      {error(), notContains, "x", false},
      {text("ÉCOLE"), beginsWith, "éc", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matches(c.cell, kind::TextMatch{c.needle, c.op}), c.match) << value::debug_text(c.cell) << c.needle;
  }
}

TEST(BlankAndErrorRules, TellBlanksAndErrorsApart) {
  struct Case {
    CellValue cell;
    bool blank;
    bool error;
  } cases[] = {
      {empty(), true, false},   {text(""), true, false},     {text("  \t\u00a0"), true, false},
      {text(" a "), false, false}, {num(0), false, false},   {boolean(false), false, false},
      {error(), false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matches(c.cell, kind::Blanks{true}), c.blank) << value::debug_text(c.cell);
    EXPECT_EQ(matches(c.cell, kind::Blanks{false}), !c.blank) << value::debug_text(c.cell);
    EXPECT_EQ(matches(c.cell, kind::Errors{true}), c.error) << value::debug_text(c.cell);
    EXPECT_EQ(matches(c.cell, kind::Errors{false}), !c.error) << value::debug_text(c.cell);
  }
}

domain::CfRenderStyle style_with(std::optional<bool> bold, std::optional<domain::HexColor> font) {
  domain::CfRenderStyle style;
  style.bold = bold;
  style.fontColor = font;
  return style;
}

constexpr domain::HexColor red{255, 0, 0};
constexpr domain::HexColor blue{0, 0, 255};

TEST(RenderStyleMerge, TheStyleGatheredFirstWinsFieldByField) {
  auto merged = merge_render_style(style_with(true, std::nullopt), style_with(std::nullopt, red));
  EXPECT_EQ(merged, style_with(true, red));
  EXPECT_EQ(merge_render_style(style_with(false, blue), style_with(true, red)), style_with(false, blue));
  domain::CfRenderStyle formats;
  formats.numberFormat = "0%";
  formats.borderLeftStyle = domain::BorderLineStyle::thick;
  EXPECT_EQ(merge_render_style(domain::CfRenderStyle{}, formats), formats);
}

TEST(CellLayers, RulesInPriorityOrderLayerUntilOneStops) {
  // Rules in priority order: test, style, stop-if-true.
  struct Rule {
    CfStyleTest test;
    domain::CfRenderStyle style;
    bool stop;
  };
  const std::vector<Rule> rules = {
      {number_rule(CFOperator::greaterThan, 100), style_with(true, std::nullopt), false},
      {number_rule(CFOperator::greaterThan, 10), style_with(false, red), true},
      {number_rule(CFOperator::greaterThan, 0), style_with(std::nullopt, blue), false},
  };
  struct Case {
    double cell;
    std::optional<domain::CfRenderStyle> style;
  } cases[] = {
      {500, style_with(true, red)},    // first two layer; the second stops the third
      {50, style_with(false, red)},    // the second matches and stops
      {5, style_with(std::nullopt, blue)},
      {-1, std::nullopt},
  };
  for (const auto& c : cases) {
    CfCellLayers layers;
    for (const auto& rule : rules) {
      if (layers.skips(CfRuleClass::style)) continue;
      if (auto effect = evaluate_style_rule(num(c.cell), rule.test, rule.style, std::nullopt)) {
        layers.add(*effect, CfRuleClass::style, rule.stop);
      }
    }
    EXPECT_EQ(layers.matched(), c.style.has_value()) << c.cell;
    EXPECT_EQ(layers.effect().style, c.style) << c.cell;
    EXPECT_FALSE(layers.skips(CfRuleClass::visual));
  }
}

TEST(CellLayers, AMatchWithoutAStyleStillCountsAndKeepsTheGatheredStyle) {
  CfCellLayers layers;
  auto bare = evaluate_style_rule(empty(), kind::Blanks{true}, std::nullopt, std::nullopt);
  ASSERT_TRUE(bare.has_value());
  layers.add(*bare, CfRuleClass::style, false);
  EXPECT_TRUE(layers.matched());
  EXPECT_FALSE(layers.effect().style.has_value());
  layers.add(CfCellEffect{style_with(true, std::nullopt)}, CfRuleClass::style, false);
  layers.add(CfCellEffect{}, CfRuleClass::style, false);
  EXPECT_EQ(layers.effect().style, style_with(true, std::nullopt));
}

}  // namespace
}  // namespace zem::cf
