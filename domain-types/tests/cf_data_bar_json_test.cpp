#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/cf_data_bar_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

constexpr const char* points = R"("minPoint":{"type":"min","color":"a"},"maxPoint":{"type":"max","color":"b"})";

std::string bar(const std::string& more) { return std::string("{") + points + more + "}"; }

TEST(CFDataBarJson, StoredBarsKeepTextAndDropNulls) {
  struct Case {
    std::string text;
    std::string written;
  } cases[] = {
      {bar(R"(,"positiveColor":"p")"), bar(R"(,"positiveColor":"p")")},
      {bar(R"(,"extId":"{1}","showValue":null,"direction":"sideways","positiveColor":"p","gradient":false)"),
       bar(R"(,"positiveColor":"p","gradient":false,"direction":"sideways","extId":"{1}")")},
      {R"([["min",null,"a"],["max",null,"b"],"p"])", bar(R"(,"positiveColor":"p")")},
      {R"([["min",null,"a"],["max",null,"b"],"p",null,"c",true,null,null,"middle","x",false,true,false,"e"])",
       bar(R"(,"positiveColor":"p","borderColor":"c","showBorder":true,"axisPosition":"middle","axisColor":"x","showValue":false,"matchPositiveFillColor":true,"matchPositiveBorderColor":false,"extId":"e")")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written_or_error<CFDataBar>(c.text), c.written) << c.text;
    EXPECT_EQ(json::from_content<CFDataBar>(json::parse_json_content(c.text).value()).value(),
              from_json_str<CFDataBar>(c.text).value());
  }
}

TEST(CFDataBarJson, WireBarsFillTheirDefaults) {
  auto read = from_json_str<CFDataBarWire>(
      R"({"minPoint":["min",null,"a"],"maxPoint":["max",null,"b"],"positiveColor":"p","borderColor":null})");
  ASSERT_TRUE(read.has_value()) << read.error().display();
  CFDataBarWire expected;
  expected.minPoint = {CFValueType::min, std::nullopt, "a"};
  expected.maxPoint = {CFValueType::max, std::nullopt, "b"};
  expected.positiveColor = "p";
  EXPECT_EQ(*read, expected);
  EXPECT_TRUE(read->showValue);
  EXPECT_EQ(read->minLength, 10);
  EXPECT_EQ(read->maxLength, 90);

  auto eleven = from_json_str<CFDataBarWire>(
      R"([["min",null,"a"],["max",null,"b"],"p",null,null,null,true,true,{"context":null},"none",null])");
  ASSERT_TRUE(eleven.has_value()) << eleven.error().display();
  EXPECT_EQ(eleven->direction, CFDataBarDirection::context);
  EXPECT_EQ(eleven->axisPosition, CFDataBarAxisPosition::none);
  EXPECT_TRUE(eleven->showValue);
  EXPECT_EQ(eleven->maxLength, 90);
  EXPECT_EQ(from_json_str<CFDataBarWire>(bar(R"(,"positiveColor":"p","minLength":255)")).value().minLength, 255);
}

TEST(CFDataBarJson, RefusesWithTheReadersMessages) {
  struct Case {
    std::string text;
    std::string message;
  } stored[] = {
      {R"({"positiveColor":"p"})", "missing field `minPoint`"},
      {bar(""), "missing field `positiveColor`"},
      {R"({"minPoint":["min",null,"a"],"minPoint":["min",null,"a"]})", "duplicate field `minPoint`"},
      {R"([["min",null,"a"],["max",null,"b"]])", "invalid length 2, expected struct CFDataBar with 14 elements"},
      {"null", "invalid type: null, expected struct CFDataBar"},
      {bar(R"(,"positiveColor":"p","showBorder":"yes")"), "invalid type: string \"yes\", expected a boolean"},
      {bar(R"(,"positiveColor":"p")") + " x", "trailing characters"},
      {R"([["min",null,"a"],["max",null,"b"],"p",null,null,null,null,null,null,null,null,null,null,null,null])",
       "trailing characters"},
  };
  for (const auto& c : stored) EXPECT_EQ(without_position(error_of<CFDataBar>(c.text)), c.message) << c.text;
  EXPECT_EQ(json::from_content<CFDataBar>(
                json::parse_json_content(
                    R"([["min",null,"a"],["max",null,"b"],"p",null,null,null,null,null,null,null,null,null,null,null,null])")
                    .value())
                .error()
                .display(),
            "invalid length 15, expected 14 elements in sequence");

  const std::string directions = "one of `leftToRight`, `rightToLeft`, `context`";
  Case wire[] = {
      {bar(R"(,"positiveColor":"p","direction":"sideways")"), "unknown variant `sideways`, expected " + directions},
      {bar(R"(,"positiveColor":"p","direction":null)"), "expected value"},
      {bar(R"(,"positiveColor":"p","axisPosition":"Automatic")"),
       "unknown variant `Automatic`, expected one of `automatic`, `midpoint`, `none`"},
      {bar(R"(,"positiveColor":"p","minLength":256)"), "invalid value: integer `256`, expected u8"},
      {bar(R"(,"positiveColor":"p","maxLength":-1)"), "invalid value: integer `-1`, expected u8"},
      {bar(R"(,"positiveColor":"p","minLength":10.0)"), "invalid type: floating point `10.0`, expected u8"},
      {bar(R"(,"positiveColor":"p","showBorder":null)"), "invalid type: null, expected a boolean"},
      {R"([["min",null,"a"],["max",null,"b"],"p",null,null,null,false,false,"context","none"])",
       "invalid length 10, expected struct CFDataBarWire with 16 elements"},
      {R"([["min",null,"a"],["max",null,"b"],"p"])", "invalid length 3, expected struct CFDataBarWire with 16 elements"},
  };
  for (const auto& c : wire) EXPECT_EQ(without_position(error_of<CFDataBarWire>(c.text)), c.message) << c.text;
}

}  // namespace
}  // namespace zem::domain
