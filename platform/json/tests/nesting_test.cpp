#include <gtest/gtest.h>

#include <string>

#include "platform/json/src/json_io.hpp"
#include "platform/json/tests/sample_records.hpp"

namespace {

using namespace zem::json;

std::string nested_arrays(int levels) { return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']'); }

TEST(JsonNesting, TextReadsOneHundredTwentySevenLevelsAndRefusesTheNext) {
  EXPECT_TRUE(from_json_str<JsonValue>(nested_arrays(127)));
  auto refused = from_json_str<JsonValue>(nested_arrays(128));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().display(), "recursion limit exceeded at line 1 column 128");

  // The record's object is the first level; its field's arrays follow.
  EXPECT_TRUE(from_json_str<sample::Misc>("{\"value1\":" + nested_arrays(126) + "}"));
  auto deep_field = from_json_str<sample::Misc>("{\"value1\":" + nested_arrays(127) + "}");
  ASSERT_FALSE(deep_field);
  EXPECT_EQ(deep_field.error().message, "recursion limit exceeded");

  // Records nested through their own fields count the same way.
  std::string effects;
  for (int i = 0; i < 127; ++i) effects += "{\"inner\":";
  effects += "null" + std::string(127, '}');
  EXPECT_TRUE(from_json_str<sample::Effect>(effects));
  EXPECT_FALSE(from_json_str<sample::Effect>("{\"inner\":" + effects + "}"));
}

TEST(JsonNesting, AnEnumerationsSingleKeyObjectTakesALevel) {
  // Effects at levels 1..n, the enumeration's object at n + 1, its record at n + 2.
  auto chain = [](int effects) {
    std::string text;
    for (int i = 1; i < effects; ++i) text += "{\"inner\":";
    text += "{\"fill\":{\"Solid\":{\"color\":\"red\"}}}" + std::string(std::size_t(effects - 1), '}');
    return text;
  };
  EXPECT_TRUE(from_json_str<sample::Effect>(chain(125)));
  auto refused = from_json_str<sample::Effect>(chain(126));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "recursion limit exceeded");
}

TEST(JsonNesting, SkippedValuesDoNotCountAndValueTreesHaveNoBudget) {
  const std::string deep = std::string(100000, '[') + "{\"a\":1}" + std::string(100000, ']');
  auto pane = from_json_str<sample::Pane>("{\"junk\":" + deep + ",\"x_split\":1,\"state\":\"Split\"}");
  EXPECT_TRUE(pane) << pane.error().display();
  auto unclosed = from_json_str<sample::Pane>("{\"junk\":" + std::string(100000, '['));
  ASSERT_FALSE(unclosed);
  EXPECT_EQ(unclosed.error().message, "EOF while parsing a value");

  JsonValue tree;
  for (int i = 0; i < 200; ++i) tree = JsonValue(JsonValue::Array{std::move(tree)});
  EXPECT_TRUE(from_json_value<JsonValue>(tree));
  EXPECT_TRUE(from_content<JsonValue>(std::move(tree)));
}

TEST(JsonNesting, BufferedContentCountsWhileItIsGathered) {
  // An internally tagged union gathers the rest of its object; that nesting counts.
  EXPECT_TRUE(from_json_str<sample::ColumnFilter>("{\"type\":\"clear\",\"x\":" + nested_arrays(126) + "}"));
  auto refused = from_json_str<sample::ColumnFilter>("{\"type\":\"clear\",\"x\":" + nested_arrays(127) + "}");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "recursion limit exceeded");
}

}  // namespace
