#include <gtest/gtest.h>

#include <string>

#include "compute/core/crates/compute-cf/src/cf_evaluate.hpp"
#include "compute/core/crates/compute-cf/src/convert.hpp"
#include "domain-types/src/cf_rule_wire_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::cf {
namespace {

using value::CellValue;

constexpr std::chrono::year_month_day kToday{std::chrono::year{2024}, std::chrono::May, std::chrono::day{15}};

CfEvalRule rule_from(std::string_view json) {
  return convert_cf_rule(json::from_json_str<domain::CFRuleWire>(json).value()).value();
}

// "style", "bare" (matched without a style), "none" or the seam's message.
std::string outcome(const CellValue& cell, const CfEvalRule& rule,
                    const std::optional<CellValue>& formula_result = std::nullopt) {
  auto effect = evaluate_cf_rule(cell, rule, CfRangeStats{}, formula_result, kToday);
  if (!effect) return effect.error().message();
  if (!*effect) return "none";
  return (*effect)->style ? "style" : "bare";
}

TEST(EvaluateCfRule, DispatchesConvertedStyleRules) {
  const auto greater =
      rule_from(R"({"ruleType":"cellValue","priority":1,"operator":"greaterThan","values":["10"],"style":{"bold":true}})");
  const auto formula = rule_from(R"({"ruleType":"expression","priority":1,"formula":"A1>2"})");
  const auto contains =
      rule_from(R"({"ruleType":"containsText","priority":1,"text":"YES","textOperator":"contains","style":{"italic":true}})");
  const auto blanks = rule_from(R"({"ruleType":"containsBlanks","priority":1})");
  const auto errors = rule_from(R"({"ruleType":"notContainsErrors","priority":1})");
  struct Case {
    const CfEvalRule& rule;
    CellValue cell;
    std::optional<CellValue> formula_result;
    const char* outcome;
  } cases[] = {
      {greater, CellValue::number(11), std::nullopt, "style"},
      {greater, CellValue::text("12"), std::nullopt, "style"},
      {greater, CellValue::number(10), std::nullopt, "none"},
      {formula, CellValue::null(), CellValue::number(2), "bare"},
      {formula, CellValue::null(), CellValue::text("TRUE"), "none"},
      {formula, CellValue::number(5), std::nullopt, "none"},
      {contains, CellValue::text("oh yes"), std::nullopt, "style"},
      {contains, CellValue::text("no"), std::nullopt, "none"},
      {blanks, CellValue::text("  "), std::nullopt, "bare"},
      {blanks, CellValue::number(0), std::nullopt, "none"},
      {errors, CellValue::error(value::CellErrorKind::Div0), std::nullopt, "none"},
      {errors, CellValue::number(1), std::nullopt, "bare"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.cell, c.rule, c.formula_result), c.outcome);
}

TEST(EvaluateCfRule, KindsWithoutATestFailWithTheirName) {
  const auto top = rule_from(R"({"ruleType":"top10","priority":1,"rank":3})");
  EXPECT_EQ(outcome(CellValue::number(1), top), "Top10 conditional-format rules cannot be evaluated yet");
  const auto period = rule_from(R"({"ruleType":"timePeriod","priority":1,"datePeriod":"today"})");
  EXPECT_EQ(outcome(CellValue::number(45427), period), "TimePeriod conditional-format rules cannot be evaluated yet");
}

}  // namespace
}  // namespace zem::cf
