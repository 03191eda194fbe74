#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "domain-types/src/cell_format_json.hpp"
#include "domain-types/src/cf_rule_wire_json.hpp"
#include "domain-types/src/filter_records_json.hpp"
#include "domain-types/src/sheet_range_json.hpp"
#include "domain-types/src/sparkline_json.hpp"
#include "domain-types/src/theme_json.hpp"
#include "domain-types/src/what_if_records_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

// A record read from text, from a value tree and from buffered content is the
// same; written and read back (as text and as a value tree) it stays the same.
template <class T>
std::string check_inputs_agree(std::string_view text) {
  auto from_text = from_json_str<T>(text);
  if (!from_text) return "text: " + from_text.error().display();
  auto from_tree = json::from_json_value<T>(json::parse_json_value(text).value());
  if (!from_tree) return "tree: " + from_tree.error().display();
  auto from_content = json::from_content<T>(json::parse_json_content(text).value());
  if (!from_content) return "content: " + from_content.error().display();
  if (!(*from_tree == *from_text) || !(*from_content == *from_text)) return "inputs differ";
  auto again = from_json_str<T>(to_json_text(*from_text).value());
  if (!again || !(*again == *from_text)) return "text round trip differs";
  auto again_tree = json::from_json_value<T>(json::to_json_value(*from_text).value());
  if (!again_tree || !(*again_tree == *from_text)) return "value round trip differs";
  return "same";
}

struct Case {
  const char* name;
  std::function<std::string(std::string_view)> check;
  std::string text;
};

TEST(StyleRecords, ReadTheSameFromEveryInputAndSurviveARoundTrip) {
  const Case cases[] = {
      {"CellFormat", check_inputs_agree<CellFormat>,
       R"({"fontFamily":"Arial","fontSize":10.5,"bold":true,"textRotation":-45,"indent":3,"numberFormat":"0.0%",)"
       R"("gradientFill":["path",null,{"left":0.5,"top":0.25},[[0,"#fff"],{"position":1,"color":"#000"}]],)"
       R"("borders":{"diagonal":["dashed","theme:accent1",-0.5],"diagonalUp":true},"quotePrefix":false})"},
      {"GradientFill", check_inputs_agree<GradientFill>, R"({"type":"radial","stops":[[0.5,"#123456"]],"angle":30})"},
      {"CfRenderStyle", check_inputs_agree<CfRenderStyle>,
       R"({"backgroundColor":"#ABC","underlineType":"singleAccounting","borderTopStyle":"hair","numberFormat":"@"})"},
      {"CFColorScale", check_inputs_agree<CFColorScale>,
       R"({"minPoint":{"type":"num","value":{"a":[1,2.5]},"color":"x","colorTint":0.25},"maxPoint":["max",null,"y"]})"},
      {"CFDataBar", check_inputs_agree<CFDataBar>,
       R"({"minPoint":["min",null,"a"],"maxPoint":["max",null,"b"],"positiveColor":"p","axisPosition":"middle"})"},
      {"CFDataBarWire", check_inputs_agree<CFDataBarWire>,
       R"({"minPoint":["min",null,"a"],"maxPoint":["max","9","b"],"positiveColor":"p","direction":"rightToLeft","minLength":0})"},
      {"CFRuleWire", check_inputs_agree<CFRuleWire>,
       R"({"ruleType":"iconSet","priority":2,"iconSet":{"iconSetName":"4Rating","thresholds":[)"
       R"({"type":"percentile","value":"25","operator":"greaterThan","customIcon":["5Boxes",4]}],"showIconOnly":true},)"
       R"("style":{"italic":false},"operator":"between","values":["1","2"]})"},
      {"SheetRange", check_inputs_agree<SheetRange>, "[9,8,7,6]"},
      {"FilterCondition", check_inputs_agree<FilterCondition>, R"({"operator":"notBetween","value":"a","value2":[1]})"},
      {"ThemeData", check_inputs_agree<ThemeData>,
       R"({"colors":[{"name":"dk1","color":"#000","source":{"type":"sysClr","val":"windowText","last_clr":"000000"}}],"name":"T"})"},
      {"Sparkline", check_inputs_agree<Sparkline>,
       R"({"id":"s","sheetId":"h","cell":["h",1,1],"dataRange":[0,0,9,0],"type":"column",)"
       R"("axis":{"minValue":-1,"maxValue":"same","displayEmptyCells":"connect"},"createdAt":5})"},
      {"SparklineGroup", check_inputs_agree<SparklineGroup>,
       R"({"id":"g","sheetId":"h","sparklineIds":["s"],"type":"line","visual":{"color":"red","barGap":2}})"},
      {"GoalSeekParams", check_inputs_agree<GoalSeekParams>,
       R"({"formula_cell":"a","target":-2.5,"input_cell":"b","initial_guess":0,"max_change":0.1})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check(c.text), "same") << c.name;
}

}  // namespace
}  // namespace zem::domain
