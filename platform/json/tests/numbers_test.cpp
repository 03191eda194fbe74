#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace {

using zem::json::JsonValue;

double correctly_rounded(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(JsonNumbers, FloatsReadCorrectlyRoundedOnEveryRoad) {
  std::vector<std::string> texts = {"0.1", "123.456", "1e22", "1e23", "9007199254740993.0", "0.000123", "1e-7",
                                    "2.2250738585072014e-308", "4.9e-324", "1.7976931348623157e308",
                                    "123456789012345678901234567890.5", "0.30000000000000004", "-45.25e-3"};
  std::mt19937_64 random(7);
  for (int i = 0; i < 3000; ++i) {
    const double value = std::ldexp(double(random() >> 11), int(random() % 200) - 100);
    char buffer[64];
    texts.emplace_back(buffer, std::to_chars(buffer, buffer + 64, value, std::chars_format::fixed, int(random() % 8) + 1).ptr);
    texts.emplace_back(buffer, std::to_chars(buffer, buffer + 64, value, std::chars_format::scientific).ptr);
  }
  for (const std::string& text : texts) {
    auto parsed = zem::json::parse_json_value(text);
    ASSERT_TRUE(parsed) << text;
    ASSERT_EQ(parsed->kind(), JsonValue::Kind::f64) << text;
    EXPECT_EQ(parsed->as_f64(), correctly_rounded(text)) << text;
    auto field = zem::json::from_json_str<std::vector<double>>("[" + text + ",0]");
    ASSERT_TRUE(field) << text;
    EXPECT_EQ(field->front(), correctly_rounded(text)) << text;
  }
}

TEST(JsonNumbers, IntegersKeepTheirKindUpToSixtyFourBits) {
  const std::pair<const char*, JsonValue> cases[] = {
      {"0", JsonValue(std::uint64_t{0})},
      {"18446744073709551615", JsonValue(std::uint64_t{18446744073709551615ull})},
      {"10000000000000000000", JsonValue(std::uint64_t{10000000000000000000ull})},
      {"18446744073709551616", JsonValue(18446744073709551616.0)},
      {"-9223372036854775808", JsonValue(std::int64_t{-9223372036854775807LL - 1})},
      {"-9223372036854775809", JsonValue(-9223372036854775809.0)},
      {"-10000000000000000000", JsonValue(-1e19)},
      {"-0", JsonValue(-0.0)},
      {"-1", JsonValue(std::int64_t{-1})},
  };
  for (const auto& [text, expected] : cases) {
    auto parsed = zem::json::parse_json_value(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, expected) << text;
  }
}

TEST(JsonNumbers, IntegersOfEveryLengthReadExactlyWhateverFollowsThem) {
  const std::string digits = "98765432109876543210";
  for (std::size_t length = 1; length <= 20; ++length) {
    for (const std::string& number : {digits.substr(0, length), "1" + std::string(length - 1, '0'),
                                      std::string(length, '9'), "1" + std::string(length - 1, '8')}) {
      std::uint64_t integer = 0;
      const bool fits = std::from_chars(number.data(), number.data() + number.size(), integer).ec == std::errc();
      const std::string fraction = number + ".25";
      const double decimal = correctly_rounded(fraction);
      for (const char* after : {"]", ",0]", "        ]", "]        ", ",12345678901]"}) {
        const std::string text = "[" + number + after;
        auto integers = zem::json::from_json_str<std::vector<std::uint64_t>>(text);
        if (fits) {
          ASSERT_TRUE(integers) << text << ": " << integers.error().display();
          EXPECT_EQ(integers->front(), integer) << text;
        } else {
          ASSERT_FALSE(integers) << text;
          EXPECT_TRUE(integers.error().message.starts_with("invalid type: floating point `")) << text;
        }
        auto decimals = zem::json::from_json_str<std::vector<double>>("[" + fraction + after);
        ASSERT_TRUE(decimals) << fraction << after;
        EXPECT_EQ(decimals->front(), decimal) << fraction << after;
      }
    }
  }
}

TEST(JsonNumbers, LeadingZerosAreRefusedWhateverFollowsThem) {
  for (const char* text : {"[01]", "[012345678]", "[0123456789012]", "[00000000,1]"}) {
    auto read = zem::json::from_json_str<std::vector<std::uint64_t>>(text);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.error().display(), "invalid number at line 1 column 3") << text;
  }
}

}  // namespace
