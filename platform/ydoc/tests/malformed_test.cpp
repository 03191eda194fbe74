// Hostile and damaged input: every failure is an error value, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ydoc/src/doc.hpp"
#include "platform/ydoc/tests/support.hpp"

namespace zem::ydoc {
namespace {

// The fuzz corpus: updates written by Yjs, plus inputs the fuzzer found (named found_*).
std::vector<std::vector<uint8_t>> corpus(bool only_valid) {
  std::vector<std::vector<uint8_t>> out;
  for (const auto& entry : std::filesystem::directory_iterator(ZEM_SOURCE_DIR "/platform/ydoc/tests/corpus/update_decoder_fuzz")) {
    std::string name = entry.path().filename().string();
    if (only_valid && (name.starts_with("found_") || name.starts_with("varint_"))) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

// Decodes and applies; whatever happens, the document must still encode.
void apply_to_fresh(const std::vector<uint8_t>& bytes) {
  auto update = decode_update(bytes);
  if (!update) return;
  Doc doc(77);
  (void)doc.write().apply(std::move(*update));
  EXPECT_TRUE(decode_update(doc.read().encode_state()).has_value());
}

TEST(YdocMalformed, EveryTruncatedUpdateFailsToDecode) {
  for (const auto& update : corpus(true)) {
    for (size_t n = 0; n < update.size(); ++n) {
      std::vector<uint8_t> prefix(update.begin(), update.begin() + static_cast<ptrdiff_t>(n));
      EXPECT_FALSE(decode_update(prefix).has_value()) << hex(update) << " cut at " << n;
    }
  }
  auto empty = decode_update({});
  ASSERT_FALSE(empty.has_value());
  EXPECT_EQ((DocSyncError{DocSyncError::Kind::DecodeUpdate, empty.error()}.text()), "Failed to decode update: Unexpected end of array");
}

TEST(YdocMalformed, DamagedBytesNeverCrash) {
  for (const auto& update : corpus(false)) {
    for (size_t i = 0; i < update.size(); ++i) {
      for (uint8_t flip : {0x01, 0x80, 0xff}) {
        auto damaged = update;
        damaged[i] ^= flip;
        apply_to_fresh(damaged);
      }
    }
  }
}

TEST(YdocMalformed, HugeClaimedLengthsAreRefusedWithoutAllocating) {
  const char* cases[] = {
      "ffffffff0f",                    // client count
      "01ffffffff0f0100",              // struct count
      "0101010008ffffffff0f",          // any-content length
      "010101000801016d016b01ffffffff0f",  // string length
      "0101010077ffffff7f",            // JSON content length
  };
  for (const char* c : cases) EXPECT_FALSE(decode_update(unhex(c)).has_value()) << c;
  std::string deep = "01010100280101" "6d016b01";
  for (int i = 0; i < 100000; ++i) deep += "7501";
  EXPECT_FALSE(decode_update(unhex(deep)).has_value());
}

TEST(YdocMalformed, ItemWhoseParentIsAPlainValueIsRefused) {
  Doc doc(9);
  apply_hex(doc, "010101002801016d016b017d2a00");
  auto bad = decode_update(unhex("010102002800010001780" "17d0100"));
  ASSERT_TRUE(bad.has_value()) << bad.error();
  auto applied = doc.write().apply(std::move(*bad));
  ASSERT_FALSE(applied.has_value());
  EXPECT_EQ((DocSyncError{DocSyncError::Kind::ApplyUpdate, applied.error()}.text()),
            "Failed to apply update: block parent 1#0 must be deleted or shared ref type. Type: Any");
  EXPECT_EQ(dump_roots(doc.read(), {"m"}), "m=M{k:f:4045000000000000};");
}

}  // namespace
}  // namespace zem::ydoc
