#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/cf_color_scale_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

const std::string value_types = "one of `min`, `max`, `percent`, `percentile`, `number`, `formula`";

TEST(CFColorScaleJson, StoredPointsAndScalesWriteBackWhatTheyRead) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {R"({"type":"min","color":"FF0000"})", R"({"type":"min","color":"FF0000"})"},
      {R"({"type":"number","value":50,"color":"x"})", R"({"type":"number","value":50,"color":"x"})"},
      {R"({"type":"number","value":"50","color":"x"})", R"({"type":"number","value":"50","color":"x"})"},
      {R"({"color":"x","note":1,"type":"num","value":[1,{"a":true}],"colorTint":1})",
       R"({"type":"num","value":[1,{"a":true}],"color":"x","colorTint":1.0})"},
      {R"({"type":"max","value":null,"color":"x","colorTheme":null,"colorAuto":null})",
       R"({"type":"max","color":"x"})"},
      {R"({"type":"max","color":"x","colorTheme":4294967295,"colorIndexed":64,"colorAuto":false})",
       R"({"type":"max","color":"x","colorTheme":4294967295,"colorIndexed":64,"colorAuto":false})"},
      {R"(["min",null,"FF0000"])", R"({"type":"min","color":"FF0000"})"},
      {R"(["min",2.5,"FF0000",1,-0.5,null,true])",
       R"({"type":"min","value":2.5,"color":"FF0000","colorTheme":1,"colorTint":-0.5,"colorAuto":true})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written_or_error<CFColorPoint>(c.text), c.written) << c.text;
    EXPECT_EQ(json::from_json_value<CFColorPoint>(json::parse_json_value(c.text).value()).value(),
              from_json_str<CFColorPoint>(c.text).value());
  }
  EXPECT_EQ(written_or_error<CFColorScale>(
                R"({"maxPoint":{"type":"max","color":"b"},"midPoint":{"type":"percentile","value":50,"color":"m"},"minPoint":["min",null,"a"]})"),
            R"({"minPoint":{"type":"min","color":"a"},"midPoint":{"type":"percentile","value":50,"color":"m"},"maxPoint":{"type":"max","color":"b"}})");
  EXPECT_EQ(written_or_error<CFColorScale>(R"({"minPoint":["min",null,"a"],"midPoint":null,"maxPoint":["max",null,"b"]} )"),
            R"({"minPoint":{"type":"min","color":"a"},"maxPoint":{"type":"max","color":"b"}})");
  CFColorPoint infinite{"min", {}, "x", {}, std::numeric_limits<double>::infinity(), {}, {}};
  EXPECT_EQ(to_json_text(infinite).value(), R"({"type":"min","color":"x","colorTint":null})");
}

TEST(CFColorScaleJson, WirePointsTakeTheValueTypeAndATextValue) {
  auto point = from_json_str<CFColorPointWire>(R"({"type":{"max":null},"value":"50","color":"#fff"})");
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(point->type, CFValueType::max);
  EXPECT_EQ(point->value, "50");
  auto scale = from_json_str<CFColorScaleWire>(R"([["min",null,"a"],null,["formula","=A1","b"]])");
  ASSERT_TRUE(scale.has_value()) << scale.error().display();
  EXPECT_FALSE(scale->midPoint.has_value());
  EXPECT_EQ(scale->maxPoint.type, CFValueType::formula);
}

// Each refusal, from text (position cut off) and from a value tree.
TEST(CFColorScaleJson, RefusesWithTheReadersMessages) {
  struct Case {
    std::string text;
    std::string message;
    std::string tree;  // when the value tree says something else
  } point_cases[] = {
      {R"({"value":1})", "missing field `type`"},
      {R"({"type":"min"})", "missing field `color`"},
      {R"({"type":"min","color":"x","color":"x"})", "duplicate field `color`", "read"},  // a tree keeps one value per key
      {R"({"type":"min","color":"x","colorTheme":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"type":"min","color":"x","colorTheme":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"min","color":"x","colorTheme":2.0})", "invalid type: floating point `2.0`, expected u32"},
      {R"({"type":"min","color":"x","colorTint":"1"})", "invalid type: string \"1\", expected f64"},
      {R"({"type":"min","color":"x","colorAuto":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"type":1,"color":"x"})", "invalid type: integer `1`, expected a string"},
      {R"([])", "invalid length 0, expected struct CFColorPoint with 7 elements"},
      {R"(["min"])", "invalid length 2, expected struct CFColorPoint with 7 elements"},
      {R"("min")", "invalid type: string \"min\", expected struct CFColorPoint"},
  };
  for (const auto& c : point_cases) {
    EXPECT_EQ(without_position(error_of<CFColorPoint>(c.text)), c.message) << c.text;
    EXPECT_EQ(tree_error_of<CFColorPoint>(c.text), c.tree.empty() ? c.message : c.tree) << c.text;
  }
  Case scale_cases[] = {
      {R"({})", "missing field `minPoint`"},
      {R"({"minPoint":["min",null,"a"]})", "missing field `maxPoint`"},
      {R"([["min",null,"a"]])", "invalid length 2, expected struct CFColorScale with 3 elements"},
      {R"({"minPoint":["min",null,"a"],"maxPoint":["max",null,"b"]} x)", "trailing characters", "not JSON: trailing characters at line 1 column 59"},
  };
  for (const auto& c : scale_cases) {
    EXPECT_EQ(without_position(error_of<CFColorScale>(c.text)), c.message) << c.text;
    EXPECT_EQ(tree_error_of<CFColorScale>(c.text), c.tree.empty() ? c.message : c.tree) << c.text;
  }
  Case wire_cases[] = {
      {R"({"type":"number","value":50,"color":"x"})", "invalid type: integer `50`, expected a string"},
      {R"({"type":"num","color":"x"})", "unknown variant `num`, expected " + value_types},
      {R"({"type":"Min","color":"x"})", "unknown variant `Min`, expected " + value_types},
      {R"({"type":null,"color":"x"})", "expected value", "invalid type: null, expected string or map"},
      {R"({"type":3,"color":"x"})", "expected value", "invalid type: integer `3`, expected string or map"},
      {R"({"type":{"max":1},"color":"x"})", "invalid type: integer `1`, expected unit"},
      {R"(["min",null])", "invalid length 2, expected struct CFColorPointWire with 3 elements"},
  };
  for (const auto& c : wire_cases) {
    EXPECT_EQ(without_position(error_of<CFColorPointWire>(c.text)), c.message) << c.text;
    EXPECT_EQ(tree_error_of<CFColorPointWire>(c.text), c.tree.empty() ? c.message : c.tree) << c.text;
  }
  EXPECT_EQ(without_position(error_of<CFColorScaleWire>(R"([["min",null,"a"]])")),
            "invalid length 1, expected struct CFColorScaleWire with 3 elements");
}

}  // namespace
}  // namespace zem::domain
