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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/src/large_pages.hpp"
#include "platform/base/src/worker_pool.hpp"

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
    const std::size_t i = probe(hash, matches);
    return slots_[i] == kEmpty ? nullptr : &slots_[i];
  }

  struct Pending {
    std::uint64_t hash;
    std::uint64_t handle;
  };

  // Adds many handles, writing the table region by region rather than at
  // random: the pending entries are ordered by the high bits of their hash,
  // which order the home slots, keeping input order within a region. A large
  // table's regions are first written side by side (see insert_apart). A
  // handle whose key is already present (`same_key(present, handle)`) takes
  // over that entry, and `displaced(present, handle)` is told.
  template <class SameKey, class Displaced, class HashOf>
  void insert_many(std::span<const Pending> pending, SameKey&& same_key, Displaced&& displaced, HashOf&& hash_of) {
    reserve(size_ + pending.size(), hash_of);
    std::vector<Pending> left;
    std::span<const Pending> one_by_one(pending);
    if (const Regions regions = partition_by_home(pending); !regions.starts.empty()) {
      left = insert_apart(regions, same_key);
      one_by_one = left;
    }
    for (const Pending& p : one_by_one) {
      const std::size_t i = probe(p.hash, [&](std::uint64_t present) { return same_key(present, p.handle); });
      const Entry present = slots_[i];
      slots_[i] = tag_of(p.hash) | p.handle;
      if (present == kEmpty) {
        ++size_;
      } else {
        displaced(handle_of(present), p.handle);
      }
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
  // The pending entries ordered by region: sorted[starts[r]] to
  // sorted[starts[r + 1]] are region r's.
  struct Regions {
    unsigned bits = 0;
    std::vector<std::size_t> starts;
    std::unique_ptr<Pending[]> sorted;
    std::size_t region_of(std::uint64_t hash) const { return std::size_t(hash >> (64 - bits)); }
  };

  // A stable counting sort on the hash's top bits, with regions of about
  // 4096 table slots, counted and scattered by pieces of the list side by
  // side; a table that fits in cache is left to random order.
  Regions partition_by_home(std::span<const Pending> pending) const {
    if (slots_.size() < (std::size_t(1) << 18) || pending.size() < 2) return {};
    Regions regions;
    while (regions.bits < 16 && (std::size_t(4096) << regions.bits) < slots_.size()) ++regions.bits;
    const std::size_t count = std::size_t(1) << regions.bits;
    const std::size_t pieces = std::clamp<std::size_t>(pending.size() / (count * 8), 1, 64);
    const auto piece_begin = [&](std::size_t piece) { return pending.size() * piece / pieces; };
    // Each piece's count in each region, then where its first entry there goes.
    std::vector<std::size_t> next_at(pieces * count, 0);
    parallel_for(pieces, 1, [&](std::size_t first, std::size_t last) {
      for (std::size_t piece = first; piece < last; ++piece) {
        for (std::size_t k = piece_begin(piece); k < piece_begin(piece + 1); ++k) {
          ++next_at[piece * count + regions.region_of(pending[k].hash)];
        }
      }
    });
    regions.starts.resize(count + 1);
    std::size_t total = 0;
    for (std::size_t r = 0; r < count; ++r) {
      regions.starts[r] = total;
      for (std::size_t piece = 0; piece < pieces; ++piece) total += std::exchange(next_at[piece * count + r], total);
    }
    regions.starts[count] = total;
    // Left uninitialised: every entry is written once, by the piece it comes from.
    regions.sorted.reset(new Pending[pending.size()]);
    parallel_for(pieces, 1, [&](std::size_t first, std::size_t last) {
      for (std::size_t piece = first; piece < last; ++piece) {
        for (std::size_t k = piece_begin(piece); k < piece_begin(piece + 1); ++k) {
          regions.sorted[next_at[piece * count + regions.region_of(pending[k].hash)]++] = pending[k];
        }
      }
    });
    return regions;
  }

  // Writes groups of consecutive regions side by side, each group only into
  // the slots from its first region's first home to the next group's, so that
  // no two groups write one slot. An entry whose run leaves its group's slots,
  // or whose key is already present, is left over, in order, for the
  // one-by-one insertion; equal keys share a home, so all after the first are
  // left over too and still take over in order.
  template <class SameKey>
  std::vector<Pending> insert_apart(const Regions& regions, SameKey& same_key) {
    const std::size_t count = regions.starts.size() - 1;
    const std::size_t groups = std::min<std::size_t>(count, 256);
    const auto first_region = [&](std::size_t group) { return count * group / groups; };
    const auto first_slot = [&](std::size_t group) {
      std::size_t r = first_region(group);
      return r == count ? slots_.size() : home(std::uint64_t(r) << (64 - regions.bits));
    };
    std::vector<std::vector<Pending>> left(groups);
    std::vector<std::size_t> added(groups, 0);
    parallel_for(groups, 1, [&](std::size_t first, std::size_t last) {
      for (std::size_t group = first; group < last; ++group) {
        const std::size_t end = first_slot(group + 1);
        for (std::size_t k = regions.starts[first_region(group)]; k < regions.starts[first_region(group + 1)]; ++k) {
          const Pending& p = regions.sorted[k];
          const Entry tag = tag_of(p.hash);
          std::size_t i = home(p.hash);
          while (i < end && slots_[i] != kEmpty &&
                 !((slots_[i] & ~kHandleMask) == tag && same_key(handle_of(slots_[i]), p.handle))) {
            ++i;
          }
          if (i < end && slots_[i] == kEmpty) {
            slots_[i] = tag | p.handle;
            ++added[group];
          } else {
            left[group].push_back(p);
          }
        }
      }
    });
    std::vector<Pending> all_left;
    for (std::size_t group = 0; group < groups; ++group) {
      size_ += added[group];
      all_left.insert(all_left.end(), left[group].begin(), left[group].end());
    }
    return all_left;
  }

  // The slot of the entry whose handle `matches`, or else the empty slot
  // that ends its run; the table must have room.
  template <class Matches>
  std::size_t probe(std::uint64_t hash, Matches&& matches) const {
    const Entry tag = tag_of(hash);
    std::size_t i = home(hash);
    while (slots_[i] != kEmpty && !((slots_[i] & ~kHandleMask) == tag && matches(handle_of(slots_[i])))) i = next(i);
    return i;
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
    Slots old = std::exchange(slots_, Slots(capacity, kEmpty));
    for (Entry e : old) {
      if (e == kEmpty) continue;
      std::size_t i = home(hash_of(handle_of(e)));
      while (slots_[i] != kEmpty) i = next(i);
      slots_[i] = e;
    }
  }

  // Large tables are probed at random: large pages spare most TLB misses.
  using Slots = std::vector<Entry, LargePageAllocator<Entry>>;
  Slots slots_;
  std::size_t size_ = 0;
};

}  // namespace zem::core::mirror
