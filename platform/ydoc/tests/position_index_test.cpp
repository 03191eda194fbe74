// The key -> position index of large maps, over the key patterns maps meet:
// dense runs in either direction, interleaved runs, scattered keys, and runs
// that turn scattered part way.

#include <gtest/gtest.h>

#include <functional>
#include <unordered_map>

#include "platform/ydoc/src/store.hpp"

namespace zem::ydoc::detail {
namespace {

struct KeyPattern {
  const char* name;
  std::function<uint32_t(uint32_t)> key;  // the key inserted i-th
};

TEST(YdocPositionIndex, FindsEveryKeyAndNothingElse) {
  constexpr uint32_t kKeys = 5000;
  const KeyPattern patterns[] = {
      {"ascending", [](uint32_t i) { return 100 + i; }},
      {"descending", [](uint32_t i) { return 2 * kKeys - i; }},
      {"every other", [](uint32_t i) { return 2 * i + 1; }},
      {"scattered", [](uint32_t i) { return i * 7919u % 1000003u * 4000u; }},
      {"dense then scattered", [](uint32_t i) { return i < kKeys / 2 ? i : 0x7fff0000u - i * 100; }},
      {"overwrites", [](uint32_t i) { return i % 1000; }},
      {"from zero and the top", [](uint32_t i) { return i % 2 ? i : UINT32_MAX - 1 - i; }},
  };
  for (const KeyPattern& pattern : patterns) {
    SCOPED_TRACE(pattern.name);
    PositionIndex index;
    std::unordered_map<uint32_t, uint32_t> expected;
    for (uint32_t i = 0; i < kKeys; ++i) {
      index.insert(pattern.key(i), i);
      expected[pattern.key(i)] = i;
    }
    for (auto [key, position] : expected) ASSERT_EQ(index.find(key), position) << key;
    for (uint32_t probe : {0u, 99u, 3 * kKeys, 0x7ffeffffu, UINT32_MAX - 1})
      if (!expected.count(probe)) EXPECT_EQ(index.find(probe), kNone) << probe;
  }
}

}  // namespace
}  // namespace zem::ydoc::detail
