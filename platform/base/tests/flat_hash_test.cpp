#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/base/src/flat_hash.hpp"

namespace zem {
namespace {

// Few distinct keys and many erasures keep probe runs long, so the
// backward shift after an erasure is exercised across wrapped runs.
TEST(FlatMap, MatchesAnOrderedMapUnderRandomInsertsAndErasures) {
  std::mt19937_64 rng(11);
  FlatMap<std::uint64_t, std::string> table;
  std::map<std::uint64_t, std::string> model;
  for (int step = 0; step < 200000; ++step) {
    std::uint64_t key = rng() % 512;
    switch (rng() % 3) {
      case 0:
      case 1: {
        auto [entry, created] = table.try_emplace(key);
        EXPECT_EQ(created, !model.contains(key));
        entry->value = std::to_string(step);
        model[key] = entry->value;
        break;
      }
      default:
        EXPECT_EQ(table.erase(key), model.erase(key) == 1);
    }
    if (step % 1000 == 0) {
      ASSERT_EQ(table.size(), model.size());
      for (const auto& [k, v] : model) {
        const auto* entry = table.find(k);
        ASSERT_NE(entry, nullptr) << k;
        ASSERT_EQ(entry->value, v);
      }
      std::size_t seen = 0;
      for (const auto& entry : table) {
        ASSERT_EQ(model.at(entry.key), entry.value);
        ++seen;
      }
      ASSERT_EQ(seen, model.size());
    }
  }
}

TEST(FlatMap, ClearKeepsTheTableUsableAndMovesLeaveTheSourceEmpty) {
  FlatMap<std::uint64_t, std::vector<int>> table(100);
  for (std::uint64_t k = 0; k < 100; ++k) table[k].push_back(int(k));
  table.clear();
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.find(5), nullptr);
  table[5].push_back(1);
  FlatMap<std::uint64_t, std::vector<int>> moved = std::move(table);
  EXPECT_TRUE(table.empty());
  ASSERT_NE(moved.find(5), nullptr);
  EXPECT_EQ(moved.find(5)->value, std::vector<int>{1});
}

TEST(FlatSet, InsertReportsNewnessAndEraseRemoves) {
  FlatSet<std::uint64_t> set;
  std::uint64_t a = 1, b = ~0ull;
  EXPECT_TRUE(set.insert(a));
  EXPECT_FALSE(set.insert(a));
  EXPECT_TRUE(set.insert(b));
  EXPECT_TRUE(set.erase(a));
  EXPECT_FALSE(set.erase(a));
  EXPECT_FALSE(set.contains(a));
  EXPECT_TRUE(set.contains(b));
  EXPECT_EQ(set.size(), 1u);
}

}  // namespace
}  // namespace zem
