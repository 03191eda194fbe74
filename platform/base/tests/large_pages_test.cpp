// The allocator of large tables.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/base/src/large_pages.hpp"

namespace zem {
namespace {

TEST(LargePages, BlocksOfEverySizeHoldTheirContentAndLargeOnesSitOnLargePageBoundaries) {
  constexpr size_t kLargePage = size_t(2) << 20;
  for (size_t bytes : {size_t(8), kLargePage - 8, kLargePage, 5 * kLargePage + 24}) {
    std::vector<uint64_t, LargePageAllocator<uint64_t>> table(bytes / sizeof(uint64_t));
    std::iota(table.begin(), table.end(), uint64_t(1));
    EXPECT_EQ(table.front(), 1u) << bytes;
    EXPECT_EQ(table.back(), table.size()) << bytes;
    if (bytes >= kLargePage) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(table.data()) % kLargePage, 0u) << bytes;
    }
    table.resize(table.size() * 2 + 1, 7);  // regrowth moves the content across the threshold
    EXPECT_EQ(table[bytes / sizeof(uint64_t) - 1], bytes / sizeof(uint64_t)) << bytes;
    EXPECT_EQ(table.back(), 7u) << bytes;
  }
}

}  // namespace
}  // namespace zem
