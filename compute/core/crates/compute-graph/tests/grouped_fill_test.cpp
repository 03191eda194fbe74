#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <tuple>

#include "compute/core/crates/compute-graph/src/grouped_fill.hpp"

namespace zem::graph {
namespace {

// Item counts on both sides of the pooled path; target counts with a
// single target, with a range width of one, and with wide ranges.
class GroupedByTarget : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(GroupedByTarget, GivesEveryTargetItsItemsInInputOrder) {
  auto [count, target_count] = GetParam();
  std::mt19937_64 rng(count + target_count);
  std::vector<std::uint32_t> targets(count);
  // Skewed: half the items on a few targets, so that runs are long too.
  for (auto& t : targets) t = std::uint32_t(rng() % 2 == 0 ? rng() % std::min<std::size_t>(target_count, 3) : rng() % target_count);

  std::vector<std::uint32_t> expected(count);
  for (std::uint32_t i = 0; i < count; ++i) expected[i] = i;
  std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) { return targets[a] < targets[b]; });
  EXPECT_EQ(order_by_target(targets, target_count).order, expected);

  std::mutex seen_lock;
  std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> seen;
  std::size_t filled = fill_by_target(targets, target_count, [&](std::uint32_t target, std::span<const std::uint32_t> items) {
    std::lock_guard hold(seen_lock);
    seen.emplace_back(target, std::vector<std::uint32_t>(items.begin(), items.end()));
    return std::size_t(1);
  });
  std::sort(seen.begin(), seen.end());
  std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> runs;
  for (std::uint32_t i : expected) {
    if (runs.empty() || runs.back().first != targets[i]) runs.emplace_back(targets[i], std::vector<std::uint32_t>{});
    runs.back().second.push_back(i);
  }
  EXPECT_EQ(seen, runs);
  EXPECT_EQ(filled, runs.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupedByTarget,
                         ::testing::Combine(::testing::Values(0, 1, 100, kMinPooledItems - 1, kMinPooledItems, 100000),
                                            ::testing::Values(1, 1024, 1000003)));

}  // namespace
}  // namespace zem::graph
