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
