#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/cf_rule_wire_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

TEST(CFRuleWireJson, ReadsTheFlatRuleWithItsDefaults) {
  auto rule = from_json_str<CFRuleWire>(R"({"ruleType": "cellValue", "priority": 1, "color": {"a": [1, 2]}})");
  ASSERT_TRUE(rule.has_value()) << rule.error().display();
  CFRuleWire expected;
  expected.priority = 1;
  EXPECT_EQ(*rule, expected) << "every other key absent";

  struct Case {
    const char* text;
    CFRuleType type;
  } types[] = {
      {R"({"ruleType": "formula", "priority": 1})", CFRuleType::expression},
      {R"({"ruleType": "expression", "priority": 1})", CFRuleType::expression},
      {R"({"ruleType": {"expression": null}, "priority": 1})", CFRuleType::expression},
      {R"(["timePeriod", 1, false, null, null, [], null, null, null, null, null, null, "last7Days", null, null,)"
       R"( null, null, null, null, null, null, null])",
       CFRuleType::timePeriod},
  };
  for (const auto& c : types) {
    auto read = from_json_str<CFRuleWire>(c.text);
    ASSERT_TRUE(read.has_value()) << c.text << ": " << read.error().display();
    EXPECT_EQ(read->ruleType, c.type) << c.text;
  }

  auto full = from_json_str<CFRuleWire>(
      R"({"ruleType":"containsText","priority":-3,"stopIfTrue":true,"text":null,"textOperator":{"beginsWith":null},)"
      R"("values":["10","20"],"rank":0,"stdDev":-2,"percent":null,"style":{"bold":true,"fontColor":"#f00"},)"
      R"("ranges":[{"sheet":"00000000-0000-0000-0000-000000000007","start_row":1,"start_col":2,"end_row":3,"end_col":4}],)"
      R"("iconSet":{"iconSetName":"3Arrows","thresholds":[]},"datePeriod":null})");
  ASSERT_TRUE(full.has_value()) << full.error().display();
  EXPECT_EQ(full->priority, -3);
  EXPECT_TRUE(full->stopIfTrue);
  EXPECT_FALSE(full->text.has_value());
  EXPECT_EQ(full->textOperator, CFTextOperator::beginsWith);
  EXPECT_EQ(full->values, (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(full->rank, 0u);
  EXPECT_EQ(full->stdDev, -2);
  EXPECT_FALSE(full->percent.has_value());
  EXPECT_EQ(full->style->fontColor, (HexColor{255, 0, 0}));
  ASSERT_EQ(full->ranges.size(), 1u);
  EXPECT_EQ(full->ranges[0], (RangePosRaw{cell::SheetId(7), 1, 2, 3, 4}));
  EXPECT_FALSE(full->iconSet->reverseOrder);
}

TEST(CFRuleWireJson, RefusesWithTheReadersMessages) {
  const std::string rule_types =
      "one of `cellValue`, `expression`, `formula`, `colorScale`, `dataBar`, `iconSet`, `top10`, `aboveAverage`, "
      "`duplicateValues`, `containsText`, `notContainsText`, `beginsWith`, `endsWith`, `containsBlanks`, "
      "`notContainsBlanks`, `containsErrors`, `notContainsErrors`, `timePeriod`";
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"priority": 1})", "missing field `ruleType`"},
      {"{}", "missing field `ruleType`"},
      {R"({"ruleType": "top10"})", "missing field `priority`"},
      {R"({"ruleType": "CellValue", "priority": 1})", "unknown variant `CellValue`, expected " + rule_types},
      {R"({"ruleType": null, "priority": 1})", "expected value"},
      {R"({"ruleType": "cellValue", "priority": 2.0})", "invalid type: floating point `2.0`, expected i32"},
      {R"({"ruleType": "cellValue", "priority": 1e2})", "invalid type: floating point `100.0`, expected i32"},
      {R"({"ruleType": "cellValue", "priority": 2147483648})", "invalid value: integer `2147483648`, expected i32"},
      {R"({"ruleType": "cellValue", "priority": 1, "rank": -1})", "invalid value: integer `-1`, expected u32"},
      {R"({"ruleType": "containsText", "priority": 1, "text": null, "text": "a"})", "duplicate field `text`"},
      {R"({"ruleType": "cellValue", "priority": 1, "values": [10]})", "invalid type: integer `10`, expected a string"},
      {R"({"ruleType": "cellValue", "priority": 1, "values": null})", "invalid type: null, expected a sequence"},
      {R"({"ruleType": "cellValue", "priority": 1, "ranges": null})", "invalid type: null, expected a sequence"},
      {R"({"ruleType": "cellValue", "priority": 1, "stopIfTrue": null})", "invalid type: null, expected a boolean"},
      {R"({"ruleType": "cellValue", "priority": 1, "operator": "equals"})",
       "unknown variant `equals`, expected one of `greaterThan`, `lessThan`, `greaterThanOrEqual`, `lessThanOrEqual`, "
       "`equal`, `notEqual`, `between`, `notBetween`"},
      {R"({"ruleType": "cellValue", "priority": 1, "style": {"fontColor": "blue"}})",
       "invalid color: blue: invalid hex color length: expected 3, 6, or 8 hex digits, got 4"},
      {R"({"ruleType": "cellValue", "priority": 1, "ranges": [{"sheet": "x", "start_row": 0, "start_col": 0, "end_row": 0, "end_col": 0}]})",
       "invalid character: found `x` at 1"},
      {R"({"ruleType": "cellValue", "priority": 1, "ranges": [["00000000000000000000000000000001", 0, 0, 0]]})",
       "invalid length 4, expected struct RangePosRaw with 5 elements"},
      {R"(["cellValue", 1])", "invalid length 3, expected struct CFRuleWire with 23 elements"},
      {"7", "invalid type: integer `7`, expected struct CFRuleWire"},
  };
  for (const auto& c : cases) EXPECT_EQ(without_position(error_of<CFRuleWire>(c.text)), c.message) << c.text;
}

TEST(CFIconSetWireJson, ReadsThresholdsAndCustomIcons) {
  auto set = from_json_str<CFIconSetWire>(
      R"({"iconSetName": {"Custom": null}, "thresholds": [{"type": "percent", "value": "33", "operator": "greaterThanOrEqual"},)"
      R"( {"type": "min", "operator": "greaterThan", "customIcon": {"iconSet": "3Flags", "iconIndex": 2}},)"
      R"( ["number", null, "greaterThan", null], {"type": "max", "operator": "greaterThan", "customIcon": null}]})");
  ASSERT_TRUE(set.has_value()) << set.error().display();
  EXPECT_EQ(set->iconSetName, CFIconSetName::custom);
  ASSERT_EQ(set->thresholds.size(), 4u);
  EXPECT_EQ(set->thresholds[0].value, "33");
  EXPECT_FALSE(set->thresholds[0].customIcon.has_value());
  EXPECT_FALSE(set->thresholds[1].value.has_value());
  EXPECT_EQ(set->thresholds[1].customIcon, (CustomIcon{CFIconSetName::flags3, 2}));
  EXPECT_EQ(set->thresholds[2].op, CFThresholdOperator::greaterThan);
  EXPECT_EQ(from_json_str<CFIconSetWire>(R"(["3Stars", []])").value(), (CFIconSetWire{CFIconSetName::stars3}));
}

TEST(CFIconSetWireJson, RefusesWithTheReadersMessages) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"thresholds": []})", "missing field `iconSetName`"},
      {R"({"iconSetName": "5Rating"})", "missing field `thresholds`"},
      {R"({"iconSetName": "5Rating", "thresholds": null})", "invalid type: null, expected a sequence"},
      {R"({"iconSetName": "3arrows", "thresholds": []})",
       "unknown variant `3arrows`, expected one of `3Arrows`, `3ArrowsGray`, `3Flags`, `3TrafficLights1`, "
       "`3TrafficLights2`, `3Signs`, `3Symbols`, `3Symbols2`, `3Stars`, `3Triangles`, `4Arrows`, `4ArrowsGray`, "
       "`4RedToBlack`, `4Rating`, `4TrafficLights`, `4Symbols`, `4Symbols2`, `5Arrows`, `5ArrowsGray`, `5Rating`, "
       "`5Quarters`, `5Boxes`, `NoIcons`, `Custom`"},
      {R"({"iconSetName": "3Arrows", "thresholds": [], "reverseOrder": null})", "invalid type: null, expected a boolean"},
      {R"({"iconSetName": "3Arrows", "thresholds": [{"type": "percent", "value": "33"}]})", "missing field `operator`"},
      {R"({"iconSetName": "3Arrows", "thresholds": [{"type": "percent", "value": 33, "operator": "greaterThan"}]})",
       "invalid type: integer `33`, expected a string"},
      {R"({"iconSetName": "3Arrows", "thresholds": [{"type": "min", "operator": "gte"}]})",
       "unknown variant `gte`, expected `greaterThanOrEqual` or `greaterThan`"},
      {R"({"iconSetName": "3Arrows", "thresholds": [["number", "1", "greaterThan"]]})",
       "invalid length 3, expected struct CFIconThresholdWire with 4 elements"},
      {R"({"iconSetName": "3Arrows", "thresholds": [{"type": "min", "operator": "greaterThan", "customIcon": {"iconSet": "3Flags", "iconIndex": 256}}]})",
       "invalid value: integer `256`, expected u8"},
      {R"({"iconSetName": "3Arrows", "thresholds": [{"type": "min", "operator": "greaterThan", "customIcon": {"iconSet": "3Flags", "iconIndex": -1}}]})",
       "invalid value: integer `-1`, expected u8"},
      {R"({"iconSetName": "3Arrows", "thresholds": [{"type": "min", "operator": "greaterThan", "customIcon": {"iconSet": "3Flags"}}]})",
       "missing field `iconIndex`"},
      {R"({"iconSetName": "3Arrows", "thresholds": [{"type": "min", "operator": "greaterThan", "customIcon": ["3Flags"]}]})",
       "invalid length 1, expected struct CustomIcon with 2 elements"},
      {R"(["3Arrows"])", "invalid length 1, expected struct CFIconSetWire with 4 elements"},
      {R"(["3Arrows", [], false, false, 1])", "trailing characters"},
  };
  for (const auto& c : cases) EXPECT_EQ(without_position(error_of<CFIconSetWire>(c.text)), c.message) << c.text;
}

}  // namespace
}  // namespace zem::domain
