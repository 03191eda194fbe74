#include "compute/core/src/mirror/src/handle_table.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace zem::core::mirror {
namespace {

// Keys live in a side array as the mirror's records do; the hash is made
// coarse on purpose so that runs grow long and wrap around the table's end.
struct Keys {
  std::vector<std::uint64_t> key_of;  // handle -> key
  unsigned coarse_bits;

  std::uint64_t hash(std::uint64_t key) const {
    std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    return h & ~((std::uint64_t(1) << coarse_bits) - 1);
  }
  std::uint64_t hash_of_handle(std::uint64_t handle) const { return hash(key_of[handle]); }
};

template <unsigned TagBits>
void run_against_a_set(unsigned coarse_bits, unsigned trial) {
  Keys keys{{}, coarse_bits};
  HandleTable<TagBits> table;
  std::set<std::uint64_t> present;  // keys
  std::mt19937_64 rng(trial);
  auto hash_of = [&](std::uint64_t h) { return keys.hash_of_handle(h); };
  auto find = [&](std::uint64_t key) {
    return table.find(keys.hash(key), [&](std::uint64_t h) { return keys.key_of[h] == key; });
  };
  for (int step = 0; step < 4000; ++step) {
    std::uint64_t key = rng() % 300;
    if (rng() % 3 != 0) {
      if (find(key) == nullptr) {
        keys.key_of.push_back(key);
        table.insert(keys.hash(key), keys.key_of.size() - 1, hash_of);
        present.insert(key);
      }
    } else if (auto* at = find(key)) {
      table.erase(at, hash_of);
      present.erase(key);
    }
    ASSERT_EQ(table.size(), present.size());
  }
  for (std::uint64_t key = 0; key < 300; ++key) {
    const auto* at = find(key);
    ASSERT_EQ(at != nullptr, present.contains(key)) << key;
    if (at != nullptr) EXPECT_EQ(keys.key_of[HandleTable<TagBits>::handle_of(*at)], key);
  }
}

TEST(MirrorHandleTable, AgreesWithASetThroughInsertsAndErasures) {
  for (unsigned coarse_bits : {0u, 58u, 61u}) {
    for (unsigned trial : {1u, 2u, 3u}) {
      run_against_a_set<8>(coarse_bits, trial);
      run_against_a_set<32>(coarse_bits, trial);
    }
  }
}

TEST(MirrorHandleTable, ManyAtOnceKeepsTheLastOfEqualKeys) {
  Keys keys{{}, 0};
  HandleTable<8> table;
  auto hash_of = [&](std::uint64_t h) { return keys.hash_of_handle(h); };
  std::vector<HandleTable<8>::Pending> pending;
  for (std::uint64_t i = 0; i < 400'000; ++i) {
    keys.key_of.push_back(i % 300'000);  // the last 100,000 repeat earlier keys
    pending.push_back({keys.hash(keys.key_of.back()), i});
  }
  std::size_t displaced = 0;
  table.insert_many(
      pending, [&](std::uint64_t a, std::uint64_t b) { return keys.key_of[a] == keys.key_of[b]; },
      [&](std::uint64_t present, std::uint64_t handle) {
        EXPECT_LT(present, handle);
        ++displaced;
      },
      hash_of);
  EXPECT_EQ(displaced, 100'000u);
  EXPECT_EQ(table.size(), 300'000u);
  for (std::uint64_t key : {0ull, 99'999ull, 100'000ull, 299'999ull}) {
    const auto* at = table.find(keys.hash(key), [&](std::uint64_t h) { return keys.key_of[h] == key; });
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(HandleTable<8>::handle_of(*at), key < 100'000 ? key + 300'000 : key);
  }
}

// Coarse hashes pile many keys onto one home, so runs cross from one region
// group into the next and wrap past the table's end, and repeated keys meet
// both inside a group and after leaving it.
TEST(MirrorHandleTable, ManyAtOnceWithLongRunsFindsEveryKeyAndKeepsTheLast) {
  for (unsigned coarse_bits : {44u, 52u, 56u}) {
    Keys keys{{}, coarse_bits};
    HandleTable<8> table;
    auto hash_of = [&](std::uint64_t h) { return keys.hash_of_handle(h); };
    std::vector<std::uint64_t> last_of(200'000, 0);
    std::vector<HandleTable<8>::Pending> pending;
    std::mt19937_64 rng(coarse_bits);
    for (std::uint64_t i = 0; i < 260'000; ++i) {
      keys.key_of.push_back(i < 200'000 ? i : rng() % 200'000);
      last_of[keys.key_of.back()] = i;
      pending.push_back({keys.hash(keys.key_of.back()), i});
    }
    std::vector<std::uint64_t> taken_over_by(keys.key_of.size(), 0);
    table.insert_many(
        pending, [&](std::uint64_t a, std::uint64_t b) { return keys.key_of[a] == keys.key_of[b]; },
        [&](std::uint64_t present, std::uint64_t handle) {
          EXPECT_LT(present, handle);
          EXPECT_EQ(taken_over_by[present], 0u);
          taken_over_by[present] = handle;
        },
        hash_of);
    ASSERT_EQ(table.size(), 200'000u) << coarse_bits;
    for (std::uint64_t key = 0; key < 200'000; ++key) {
      const auto* at = table.find(keys.hash(key), [&](std::uint64_t h) { return keys.key_of[h] == key; });
      ASSERT_NE(at, nullptr) << key;
      EXPECT_EQ(HandleTable<8>::handle_of(*at), last_of[key]) << key;
    }
    for (std::uint64_t h = 0; h < keys.key_of.size(); ++h) {
      EXPECT_EQ(taken_over_by[h] != 0, last_of[keys.key_of[h]] != h) << h;
    }
  }
}

}  // namespace
}  // namespace zem::core::mirror
