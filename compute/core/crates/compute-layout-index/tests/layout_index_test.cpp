#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "compute/core/crates/compute-layout-index/src/fenwick.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::layout {
namespace {

TEST(LayoutIndex, FreshIndexGivesDefaultOffsetsAndExtendsPastTheEnd) {
  const LayoutIndex index = new_layout_index(10, 20);
  struct Case {
    std::uint64_t i;
    double offset;
  };
  for (const Case c : std::vector<Case>{{0, 0}, {3, 60}, {10, 200}, {15, 300}}) {
    EXPECT_EQ(index.position_of(c.i), c.offset) << c.i;
  }
}

TEST(LayoutIndex, OverrideMovesLaterOffsetsAndDefaultSizeRemovesIt) {
  LayoutIndex index = new_layout_index(10, 20);
  index.set_size(2, 50);
  EXPECT_EQ(index.position_of(2), 40);
  EXPECT_EQ(index.position_of(3), 90);
  EXPECT_EQ(index.position_of(10), 230);
  EXPECT_EQ(index.position_of(12), 270);
  index.set_size(2, 20);
  EXPECT_EQ(index.current_size(2), 20);
  for (std::uint64_t i = 0; i <= 12; ++i) EXPECT_EQ(index.position_of(i), 20.0 * double(i)) << i;
}

TEST(LayoutIndex, SizeWithinEpsilonOfDefaultStoresNothing) {
  LayoutIndex index = new_layout_index(4, 0.0);
  index.set_size(1, 1e-17);
  EXPECT_EQ(index.current_size(1), 0.0);
  EXPECT_EQ(index.position_of(4), 0.0);
}

TEST(LayoutIndex, HiddenIndexRemembersSizeSetWhileHidden) {
  LayoutIndex index = new_layout_index(10, 20);
  index.set_size(2, 50);
  index.hide_index(2);
  EXPECT_EQ(index.position_of(3), 40);
  index.set_size(2, 70);
  EXPECT_EQ(index.position_of(3), 40);
  index.hide_index(2);
  EXPECT_EQ(index.position_of(3), 40);
  index.unhide_index(2);
  EXPECT_EQ(index.position_of(3), 110);
  index.unhide_index(2);
  index.unhide_index(5);
  EXPECT_EQ(index.position_of(10), 250);
}

TEST(LayoutIndex, ZeroOverrideIsNotHiddenAndHidingItAddsNothing) {
  LayoutIndex index = new_layout_index(10, 20);
  index.set_size(4, 0);
  EXPECT_FALSE(index.is_hidden(4));
  EXPECT_EQ(index.position_of(5), 80);
  index.hide_index(4);
  EXPECT_EQ(index.position_of(5), 80);
  index.unhide_index(4);
  EXPECT_EQ(index.position_of(10), 180);
}

TEST(LayoutIndex, ChangesAtOrPastTheEndAreIgnored) {
  LayoutIndex index = new_layout_index(10, 20);
  index.set_size(10, 99);
  index.hide_index(10);
  index.hide_index(UINT64_MAX);
  index.unhide_index(UINT64_MAX);
  index.set_size(UINT64_MAX, 5);
  EXPECT_EQ(index.position_of(10), 200);
  EXPECT_EQ(index.position_of(11), 220);
  // Far past the end the offset still grows by the default.
  EXPECT_EQ(index.position_of(std::uint64_t(1) << 40), 20.0 * double(std::uint64_t(1) << 40));
}

TEST(LayoutIndex, EmptyIndexMultipliesTheDefault) {
  const LayoutIndex index = new_layout_index(0, 7.5);
  EXPECT_EQ(index.position_of(0), 0);
  EXPECT_EQ(index.position_of(4), 30);
  EXPECT_TRUE(index.positions_in_range(0, 100).empty());
}

TEST(LayoutIndex, PositionsInRangeClipAtTheCount) {
  LayoutIndex index = new_layout_index(10, 20);
  index.set_size(8, 5);
  EXPECT_EQ(index.positions_in_range(8, 20), (std::vector<double>{160, 165}));
  EXPECT_TRUE(index.positions_in_range(5, 5).empty());
  EXPECT_TRUE(index.positions_in_range(12, 20).empty());
  EXPECT_TRUE(index.positions_in_range(7, 3).empty());
  EXPECT_EQ(index.positions_in_range(0, 3), (std::vector<double>{0, 20, 40}));
}

// Offsets of a whole sheet's rows with scattered changes agree with a plain
// running sum of the effective sizes.
TEST(LayoutIndex, OffsetsAgreeWithRunningSumOnALargeAxis) {
  constexpr std::uint64_t n = 1'048'576;
  LayoutIndex index = new_layout_index(n, 20);
  std::vector<double> sizes(n, 20);
  for (std::uint64_t i = 7; i < n; i += 9973) {
    index.set_size(i, double(i % 50));
    sizes[i] = double(i % 50);
  }
  for (std::uint64_t i = 11; i < n; i += 65537) {
    index.hide_index(i);
    sizes[i] = 0;
  }
  double sum = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    if (i % 4099 == 0 || i + 1 == n) {
      EXPECT_EQ(index.position_of(i), sum) << i;
    }
    sum += sizes[i];
  }
  EXPECT_EQ(index.position_of(n), sum);
}

TEST(FenwickTree, OutOfBoundsIndexIsAFatalFault) {
  FenwickTree tree(3);
  try {
    tree.add(3, 1.0);
    FAIL();
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.message(), "index 3 out of bounds (n=3)");
  }
  EXPECT_THROW(static_cast<void>(FenwickTree(0).prefix_sum(0)), FatalFault);
  // A count past any memory is refused before the slot count wraps to zero.
  EXPECT_THROW(FenwickTree(UINT64_MAX), std::bad_alloc);
}

}  // namespace
}  // namespace zem::layout
