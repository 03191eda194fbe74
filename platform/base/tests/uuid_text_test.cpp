#include <gtest/gtest.h>

#include <string>

#include "platform/base/src/text_codes.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace {

using zem::uuid::Bytes;

constexpr Bytes kExpected = {0x67, 0xe5, 0x50, 0x44, 0x10, 0xb1, 0x42, 0x6f,
                             0x92, 0x47, 0xbb, 0x68, 0x0e, 0x5f, 0xe0, 0xc8};

TEST(UuidText, ReadsEveryStandardFormToBigEndianBytes) {
  for (const char* text : {"67e5504410b1426f9247bb680e5fe0c8", "67e55044-10b1-426f-9247-bb680e5fe0c8",
                           "67E55044-10B1-426F-9247-BB680E5FE0C8", "{67e55044-10b1-426f-9247-bb680e5fe0c8}",
                           "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8"}) {
    auto bytes = zem::uuid::parse(text);
    ASSERT_TRUE(bytes.has_value()) << text << ": " << bytes.error();
    EXPECT_EQ(*bytes, kExpected) << text;
  }
}

TEST(UuidText, ReadsEveryDigitInEitherCaseInBothPlainForms) {
  const std::string digits = "0123456789abcdefABCDEF";
  for (std::size_t d = 0; d < digits.size(); ++d) {
    const std::uint8_t value = std::uint8_t(d < 16 ? d : d - 6);
    Bytes expected;
    expected.fill(std::uint8_t(value * 0x11));
    std::string simple(32, digits[d]);
    std::string hyphenated = simple.substr(0, 8) + "-" + simple.substr(8, 4) + "-" + simple.substr(12, 4) + "-" +
                             simple.substr(16, 4) + "-" + simple.substr(20);
    for (const std::string& text : {simple, hyphenated}) {
      auto bytes = zem::uuid::parse(text);
      ASSERT_TRUE(bytes.has_value()) << text;
      EXPECT_EQ(*bytes, expected) << text;
    }
  }
}

TEST(UuidText, NamesTheFirstNonDigitAtAnyPlaceOfThePlainForms) {
  const std::string simple = "67e5504410b1426f9247bb680e5fe0c8";
  const std::string hyphenated = "67e55044-10b1-426f-9247-bb680e5fe0c8";
  for (const std::string& valid : {simple, hyphenated}) {
    for (std::size_t at = 0; at < valid.size(); ++at) {
      if (valid[at] == '-') continue;
      for (char bad : {'g', 'G', '/', ':', '@', '`', ' ', '\0'}) {
        std::string text = valid;
        text[at] = bad;
        auto bytes = zem::uuid::parse(text);
        ASSERT_FALSE(bytes.has_value()) << text;
        EXPECT_EQ(bytes.error(), "invalid character: found `" + std::string(1, bad) + "` at " + std::to_string(at + 1));
      }
    }
  }
}

TEST(UuidText, ReadsADigitPlaceOnlyWhenItHoldsAHexDigit) {
  const std::string simple = "67e5504410b1426f9247bb680e5fe0c8";
  const std::string hyphenated = "67e55044-10b1-426f-9247-bb680e5fe0c8";
  for (const std::string& valid : {simple, hyphenated}) {
    std::size_t digit = 0;
    for (std::size_t at = 0; at < valid.size(); ++at) {
      if (valid[at] == '-') continue;
      for (int byte = 0; byte < 256; ++byte) {
        std::string text = valid;
        text[at] = char(byte);
        const int value = zem::text::hex_digit_value(char(byte));
        auto bytes = zem::uuid::parse(text);
        ASSERT_EQ(bytes.has_value(), value >= 0) << at << " " << byte;
        if (!bytes) continue;
        Bytes expected = kExpected;
        const int shift = digit % 2 == 0 ? 4 : 0;
        expected[digit / 2] = std::uint8_t((expected[digit / 2] & ~(0xF << shift)) | (value << shift));
        EXPECT_EQ(*bytes, expected) << at << " " << byte;
      }
      ++digit;
    }
  }
}

TEST(UuidText, RefusesMalformedTextWithItsMessage) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"67e5504410b1426f9247bb680e5fe0c", "invalid length: expected length 32 for simple format, found 31"},
      {"", "invalid length: expected length 32 for simple format, found 0"},
      {"67e5504410b1426f9247bb680e5fe0cg", "invalid character: found `g` at 32"},
      {"67e55044-10b1-426f-9247bb680e5fe0c8", "invalid group count: expected 5, found 4"},
      {"67e5504-410b1-426f-9247-bb680e5fe0c8", "invalid group length in group 1: expected 8, found 7"},
      {"67e55044-10b1-426f-9247-bb680e5fe0c", "invalid group length in group 5: expected 12, found 11"},
      {"67e55044-10b1-426f-92é7-bb680e5fe0c8", "invalid character: found `é` at 22"},
      {"URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8", "invalid character: found `U` at 1"},
      {"{67e5504410b1426f9247bb680e5fe0c8}", "failed to parse a UUID"},
  };
  for (const Case& c : cases) {
    auto bytes = zem::uuid::parse(c.text);
    ASSERT_FALSE(bytes.has_value()) << c.text;
    EXPECT_EQ(bytes.error(), c.message) << c.text;
  }
}

TEST(UuidText, WritesThirtyTwoLowercaseDigitsAndRoundTripsThroughU128) {
  EXPECT_EQ(zem::uuid::to_hex(kExpected), "67e5504410b1426f9247bb680e5fe0c8");
  const auto value = zem::uuid::to_u128(kExpected);
  EXPECT_EQ(std::uint64_t(value >> 64), 0x67e5504410b1426fULL);
  EXPECT_EQ(zem::uuid::from_u128(value), kExpected);
}

}  // namespace
