#include <gtest/gtest.h>

#include "platform/json/src/json_io.hpp"

namespace {

TEST(JsonStrings, EscapesDecodeAndRawTextStaysAroundThem) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("plain")", "plain"},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u0041\u00e9\u20ac\ud83d\ude00")", "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"\"\\\"\xc3\xa9 tail\"", "\"\xc3\xa9 tail"},
      {"\"\xc3\xa9\\n\xe2\x82\xac x \\t y\"", "\xc3\xa9\n\xe2\x82\xac x \t y"},
      {R"("a\u0000b")", std::string_view("a\0b", 3)},
      {R"("a long run of plain text, then \" and more plain text after it")",
       "a long run of plain text, then \" and more plain text after it"},
  };
  for (const auto& [text, decoded] : cases) {
    auto value = zem::json::parse_json_value(text);
    ASSERT_TRUE(value) << text << ": " << value.error().display();
    EXPECT_EQ(value->as_string(), decoded) << text;
  }
}

}  // namespace

namespace {

TEST(JsonValueTree, RepeatedKeysKeepTheirFirstPlaceAndLastValueInLargeObjects) {
  std::string text = "{";
  for (int i = 0; i < 50000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"k7\":\"last\",\"k0\":{\"x\":1,\"x\":2}}";
  auto value = zem::json::parse_json_value(text);
  ASSERT_TRUE(value);
  const auto& members = value->as_object();
  ASSERT_EQ(members.size(), 50000u);
  EXPECT_EQ(members[7].key, "k7");
  EXPECT_EQ(members[7].value, zem::json::JsonValue("last"));
  EXPECT_EQ(members[0].value.as_object().size(), 1u);
  EXPECT_EQ(members[0].value.as_object()[0].value, zem::json::JsonValue(std::uint64_t{2}));

  auto content = zem::json::parse_json_content(text);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->as_object().size(), 50002u);
}

}  // namespace
