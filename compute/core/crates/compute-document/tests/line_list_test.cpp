#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <vector>

#include "compute/core/crates/compute-document/src/line_list.hpp"

namespace zem::doc {
namespace {

// The plain form the list must agree with: every identity in order, and the
// last position of each.
struct PlainLines {
  std::vector<LineId> ids;
  std::map<LineId, std::uint32_t> positions;
  void append_run(LineId first, std::uint32_t count) {
    for (std::uint32_t k = 0; k < count; ++k) {
      positions[first + k] = std::uint32_t(ids.size());
      ids.push_back(first + k);
    }
  }
};

void expect_same(const LineList& list, const PlainLines& plain, LineId probe_to) {
  ASSERT_EQ(list.size(), plain.ids.size());
  for (std::uint32_t at = 0; at < plain.ids.size(); ++at) ASSERT_EQ(list.id_at(at), plain.ids[at]) << at;
  EXPECT_EQ(list.id_at(list.size()), std::nullopt);
  for (LineId id = 0; id <= probe_to; ++id) {
    auto found = plain.positions.find(id);
    ASSERT_EQ(list.position_of(id), found == plain.positions.end() ? std::nullopt : std::optional(found->second))
        << std::uint64_t(id);
  }
}

TEST(LineList, RunsAndRepeatsAgreeWithThePlainList) {
  std::mt19937_64 random(5);
  for (int trial = 0; trial < 50; ++trial) {
    LineList list;
    PlainLines plain;
    for (int step = 0; step < 40; ++step) {
      // Small identities so that runs overlap, split and repeat often.
      const LineId first = random() % 60;
      const auto count = std::uint32_t(random() % 4 == 0 ? random() % 12 + 1 : 1);
      list.append_run(first, count);
      plain.append_run(first, count);
    }
    expect_same(list, plain, 80);
  }
}

TEST(LineList, AMillionNumberedLinesReadBackByPositionAndIdentity) {
  LineList list;
  list.append_run(7, 1'048'576);
  list.append(3);
  EXPECT_EQ(list.size(), 1'048'577u);
  EXPECT_EQ(list.id_at(1'048'575), LineId(7 + 1'048'575));
  EXPECT_EQ(list.position_of(7 + 500'000), 500'000u);
  EXPECT_EQ(list.position_of(3), 1'048'576u);
  EXPECT_EQ(list.position_of(7 + 1'048'576), std::nullopt);
}

TEST(LineList, ARunReachingTheLargestIdentityGoesOnFromZero) {
  constexpr LineId largest = std::numeric_limits<LineId>::max();
  LineList list;
  list.append_run(largest - 1, 3);
  list.append(1);
  EXPECT_EQ(list.id_at(1), largest);
  EXPECT_EQ(list.id_at(2), LineId(0));
  EXPECT_EQ(list.position_of(0), 2u);
  EXPECT_EQ(list.position_of(1), 3u);
  EXPECT_EQ(list.position_of(largest), 1u);
}

}  // namespace
}  // namespace zem::doc
