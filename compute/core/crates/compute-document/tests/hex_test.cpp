#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::doc {
namespace {

TEST(IdentityHex, WritesThirtyTwoLowercaseDigitsMostSignificantFirst) {
  struct Case {
    u128 id;
    std::string_view hex;
  };
  const Case cases[] = {
      {1, "00000000000000000000000000000001"},
      {u128(1) << 64, "00000000000000010000000000000000"},
      {10, "0000000000000000000000000000000a"},
      {~u128(0), "ffffffffffffffffffffffffffffffff"},
      {0, "00000000000000000000000000000000"},
      {u128(0x0123456789abcdefULL) << 64 | 0xfedcba9876543210ULL, "0123456789abcdeffedcba9876543210"},
  };
  for (const auto& c : cases) EXPECT_EQ(id_hex(c.id).view(), c.hex);
}

TEST(IdentityHex, ReadsHexTextsAndRefusesEverythingElse) {
  struct Case {
    std::string_view text;
    std::optional<u128> id;
  };
  const Case cases[] = {
      {"+ff", 255},
      {"FF", 255},
      {"0000000000000000000000000000000000ff", 255},  // leading zeros beyond 32 digits still fit
      {"ffffffffffffffffffffffffffffffff", ~u128(0)},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"-1", std::nullopt},
      {"100000000000000000000000000000000", std::nullopt},  // 33 digits, leading 1
      {"12g4", std::nullopt},
      {" 12", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_id_hex(c.text), c.id) << c.text;
}

TEST(IdentityHex, EveryUuidLayoutGivesOneIdentity) {
  const char* layouts[] = {
      "A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF",
      "{a1b2c3d4-e5f6-4711-8899-aabbccddeeff}",
      "urn:uuid:a1b2c3d4-e5f6-4711-8899-aabbccddeeff",
      "a1b2c3d4e5f647118899aabbccddeeff",
  };
  for (const char* text : layouts) {
    auto bytes = uuid::parse(text);
    ASSERT_TRUE(bytes.has_value()) << text;
    EXPECT_EQ(id_hex(uuid::to_u128(*bytes)).view(), "a1b2c3d4e5f647118899aabbccddeeff") << text;
  }
}

}  // namespace
}  // namespace zem::doc
