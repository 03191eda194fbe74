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
    // With more text after it, and as the second of two texts that share the scratch buffer.
    const std::string followed = "[" + std::string(text) + "," + std::string(text) + ",\"more text after it\"]";
    auto list = zem::json::parse_json_value(followed);
    ASSERT_TRUE(list) << followed << ": " << list.error().display();
    EXPECT_EQ(list->as_array()[0].as_string(), decoded) << followed;
    EXPECT_EQ(list->as_array()[1].as_string(), decoded) << followed;
  }
}

TEST(JsonStrings, LongTextsWithManyEscapesDecodeWhole) {
  std::string text = "\"";
  std::string decoded;
  for (int i = 0; i < 3000; ++i) {
    const std::string run(std::size_t(i % 23), char('a' + i % 26));
    text += run + (i % 3 ? "\\n" : "\xc3\xa9") + (i % 5 ? "" : "\\u20ac");
    decoded += run + (i % 3 ? "\n" : "\xc3\xa9") + (i % 5 ? "" : "\xe2\x82\xac");
  }
  text += "\"";
  for (const std::string& input : {text, "[" + text + ",0]"}) {
    auto value = zem::json::parse_json_value(input);
    ASSERT_TRUE(value) << value.error().display();
    const auto& read = value->kind() == zem::json::JsonValue::Kind::string ? *value : value->as_array()[0];
    EXPECT_EQ(read.as_string(), decoded);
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
