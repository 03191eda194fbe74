#pragma once

// A hash map shared by worker threads: split into shards, each under its own
// reader-writer lock, the shard chosen by a hash keyed at random per map so
// that crafted keys cannot pile onto one shard. No lock is held while a
// caller computes a value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

namespace zem {

template <class K, class V, class Hash = std::hash<K>, std::size_t Shards = 16>
class ShardedMap {
 public:
  ShardedMap() {
    std::random_device seed;
    key_ = (std::uint64_t(seed()) << 32 | seed()) | 1;
  }
  ShardedMap(const ShardedMap&) = delete;
  ShardedMap& operator=(const ShardedMap&) = delete;

  // A copy of the value under shared access.
  std::optional<V> find(const K& key) const {
    const Shard& s = shard(key);
    std::shared_lock lock(s.mutex);
    auto it = s.map.find(key);
    if (it == s.map.end()) return std::nullopt;
    return it->second;
  }

  // Stores the value, replacing any other.
  void put(const K& key, V value) {
    Shard& s = shard(key);
    std::unique_lock lock(s.mutex);
    s.map.insert_or_assign(key, std::move(value));
  }

  // The key's value, made by make() under the shard's write lock when absent,
  // so that it is made once however many threads ask at once.
  template <class Make>
  V find_or_make(const K& key, Make&& make) {
    if (std::optional<V> found = find(key)) return std::move(*found);
    Shard& s = shard(key);
    std::unique_lock lock(s.mutex);
    auto it = s.map.find(key);
    if (it == s.map.end()) it = s.map.emplace(key, make()).first;
    return it->second;
  }

  bool erase(const K& key) {
    Shard& s = shard(key);
    std::unique_lock lock(s.mutex);
    return s.map.erase(key) != 0;
  }

  // Removes the entries whose key the predicate names, one shard's write
  // lock at a time.
  template <class Pred>
  void erase_if(Pred&& pred) {
    for (Shard& s : shards_) {
      std::unique_lock lock(s.mutex);
      std::erase_if(s.map, [&](const auto& entry) { return pred(entry.first); });
    }
  }

  // Moves every entry out to visit(key, value), one shard at a time, each
  // shard emptied under its write lock before its entries are visited.
  template <class Visit>
  void take_all(Visit&& visit) {
    for (Shard& s : shards_) {
      std::unordered_map<K, V, Hash> taken;
      {
        std::unique_lock lock(s.mutex);
        taken.swap(s.map);
      }
      for (auto& [key, value] : taken) visit(key, std::move(value));
    }
  }

  // Room for `count` entries spread evenly over the shards.
  void reserve(std::size_t count) {
    for (Shard& s : shards_) {
      std::unique_lock lock(s.mutex);
      s.map.reserve(count / Shards + 1);
    }
  }

  void clear() {
    for (Shard& s : shards_) {
      std::unique_lock lock(s.mutex);
      s.map.clear();
    }
  }

 private:
  struct Shard {
    mutable std::shared_mutex mutex;
    std::unordered_map<K, V, Hash> map;
  };

  Shard& shard(const K& key) { return shards_[index(key)]; }
  const Shard& shard(const K& key) const { return shards_[index(key)]; }
  std::size_t index(const K& key) const {
    std::uint64_t h = (std::uint64_t(Hash{}(key)) ^ key_) * 0x9E3779B97F4A7C15ull;
    return std::size_t(h >> 59) % Shards;
  }

  std::uint64_t key_;
  std::array<Shard, Shards> shards_;
};

}  // namespace zem
