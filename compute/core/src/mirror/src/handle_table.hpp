#pragma once

// An open-addressing hash table of small handles whose keys live elsewhere
// (in the records the handles point at). Storing only the handle keeps an
// index at a few bytes per entry; the caller supplies the hash of a handle's
// key and the test that a handle matches the key looked for.
//
// Each 64-bit entry keeps the handle in its low bits and, above it, a tag of
// `TagBits` hash bits, so that a probe looks at a record only when the tags
// agree. Linear probing with backward-shift erasure, so no tombstones. The
// home slot is taken from the hash's high bits scaled to the capacity, which
// need not be a power of two; the table grows by doubling at four fifths full.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zem::core::mirror {

template <unsigned TagBits>
class HandleTable {
 public:
  using Entry = std::uint64_t;
  static constexpr unsigned kHandleBits = 64 - TagBits;
  static constexpr std::uint64_t kHandleMask = ~std::uint64_t(0) >> TagBits;
  // All ones: no handle reaches it, since handles leave their top bits clear
  // or index fewer than 2^32 - 1 records.
  static constexpr Entry kEmpty = ~Entry(0);

  static std::uint64_t handle_of(Entry entry) { return entry & kHandleMask; }

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return slots_.size(); }

  void clear() {
    slots_.assign(slots_.size(), kEmpty);
    size_ = 0;
  }

  // The stored entry whose handle `matches`, or null.
  template <class Matches>
  const Entry* find(std::uint64_t hash, Matches&& matches) const {
    if (size_ == 0) return nullptr;
    const Entry tag = tag_of(hash);
    for (std::size_t i = home(hash);; i = next(i)) {
      Entry e = slots_[i];
      if (e == kEmpty) return nullptr;
      if ((e & ~kHandleMask) == tag && matches(handle_of(e))) return &slots_[i];
    }
  }

  struct Pending {
    std::uint64_t hash;
    std::uint64_t handle;
  };

  // Adds many handles, writing the table region by region rather than at
  // random: the pending entries are partitioned by the high bits of their
  // hash, which order the home slots, keeping input order within a region.
  // A handle whose key is already present (`same_key(present, handle)`)
  // takes over that entry, and `displaced(present, handle)` is told.
  template <class SameKey, class Displaced, class HashOf>
  void insert_many(std::vector<Pending>& pending, SameKey&& same_key, Displaced&& displaced, HashOf&& hash_of) {
    reserve(size_ + pending.size(), hash_of);
    partition_by_home(pending);
    for (const Pending& p : pending) {
      const Entry* at = find(p.hash, [&](std::uint64_t present) { return same_key(present, p.handle); });
      if (at != nullptr) {
        std::uint64_t present = handle_of(*at);
        replace(at, p.handle);
        displaced(present, p.handle);
        continue;
      }
      std::size_t i = home(p.hash);
      while (slots_[i] != kEmpty) i = next(i);
      slots_[i] = tag_of(p.hash) | p.handle;
      ++size_;
    }
  }

  // Adds a handle whose key is not yet in the table.
  template <class HashOf>
  void insert(std::uint64_t hash, std::uint64_t handle, HashOf&& hash_of) {
    if ((size_ + 1) * 5 > slots_.size() * 4) grow(slots_.size() * 2, hash_of);
    std::size_t i = home(hash);
    while (slots_[i] != kEmpty) i = next(i);
    slots_[i] = tag_of(hash) | handle;
    ++size_;
  }

  // Points the entry found by `find` at another handle with the same key.
  void replace(const Entry* at, std::uint64_t handle) {
    Entry& e = slots_[std::size_t(at - slots_.data())];
    e = (e & ~kHandleMask) | handle;
  }

  // Removes the entry found by `find`.
  template <class HashOf>
  void erase(const Entry* at, HashOf&& hash_of) {
    std::size_t hole = std::size_t(at - slots_.data());
    slots_[hole] = kEmpty;
    --size_;
    // Pull back every later entry of the run whose home lies at or before the hole.
    for (std::size_t i = next(hole); slots_[i] != kEmpty; i = next(i)) {
      std::size_t from_home = distance(home(hash_of(handle_of(slots_[i]))), i);
      if (from_home >= distance(hole, i)) {
        slots_[hole] = slots_[i];
        slots_[i] = kEmpty;
        hole = i;
      }
    }
  }

  // Room for `expected` entries without growing.
  template <class HashOf>
  void reserve(std::size_t expected, HashOf&& hash_of) {
    std::size_t wanted = expected + expected / 4 + 4;
    if (wanted > slots_.size()) grow(wanted, hash_of);
  }

  template <class Visit>
  void for_each(Visit&& visit) const {
    for (Entry e : slots_) {
      if (e != kEmpty) visit(handle_of(e));
    }
  }

 private:
  // A stable counting sort on the hash's top bits, with regions of about
  // 4096 table slots; a table that fits in cache is left to random order.
  void partition_by_home(std::vector<Pending>& pending) const {
    if (slots_.size() < (std::size_t(1) << 18) || pending.size() < 2) return;
    unsigned bits = 0;
    while (bits < 16 && (std::size_t(4096) << bits) < slots_.size()) ++bits;
    std::vector<std::size_t> starts((std::size_t(1) << bits) + 1, 0);
    for (const Pending& p : pending) ++starts[(p.hash >> (64 - bits)) + 1];
    for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    std::vector<Pending> sorted(pending.size());
    for (const Pending& p : pending) sorted[starts[p.hash >> (64 - bits)]++] = p;
    pending.swap(sorted);
  }

  static Entry tag_of(std::uint64_t hash) { return TagBits == 0 ? 0 : (hash << kHandleBits); }
  std::size_t home(std::uint64_t hash) const {
    return std::size_t((static_cast<unsigned __int128>(hash) * slots_.size()) >> 64);
  }
  std::size_t next(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
  std::size_t distance(std::size_t from, std::size_t to) const {
    return to >= from ? to - from : to + slots_.size() - from;
  }

  template <class HashOf>
  void grow(std::size_t capacity, HashOf&& hash_of) {
    if (capacity < 8) capacity = 8;
    std::vector<Entry> old = std::exchange(slots_, std::vector<Entry>(capacity, kEmpty));
    for (Entry e : old) {
      if (e == kEmpty) continue;
      std::size_t i = home(hash_of(handle_of(e)));
      while (slots_[i] != kEmpty) i = next(i);
      slots_[i] = e;
    }
  }

  std::vector<Entry> slots_;
  std::size_t size_ = 0;
};

}  // namespace zem::core::mirror
