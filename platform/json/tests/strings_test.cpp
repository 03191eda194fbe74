#include <gtest/gtest.h>

#include "platform/json/src/json_io.hpp"

namespace {

TEST(JsonStrings, EscapesDecodeAndRawTextStaysAroundThem) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("plain")", "plain"},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u0041\u00e9\u20ac\ud83d\ude00")", "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"\"\\\"\xc3\xa9 tail\"", "\"\xc3\xa9 tail"},
      {"\"\xc3\xa9\\n\xe2\x82\xac x \\t y\"", "\xc3\xa9\n\xe2\x82\xac x \t y"},
      {R"("a\u0000b")", std::string_view("a\0b", 3).data()},
  };
  for (const auto& [text, decoded] : cases) {
    auto value = zem::json::parse_json_value(text);
    ASSERT_TRUE(value) << text << ": " << value.error().display();
    if (std::string_view(text) == R"("a\u0000b")") {
      EXPECT_EQ(value->as_string(), std::string("a\0b", 3));
    } else {
      EXPECT_EQ(value->as_string(), decoded) << text;
    }
  }
}

}  // namespace
