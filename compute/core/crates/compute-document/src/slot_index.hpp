#pragma once

// An open-addressing index of slots in a list whose entries hold the keys.
// Each entry is the slot under a tag of the key's hash, so a probe reads the
// list only when the tags agree. Linear probing with backward-shift erasure,
// so no tombstones; the home slot is the tag's high bits, and the table stays
// at most three quarters full.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/src/large_pages.hpp"

namespace zem::doc {

class SlotIndex {
 public:
  static constexpr std::uint32_t kNone = ~std::uint32_t(0);

  std::size_t capacity() const { return slots_.size(); }
  bool fits(std::size_t count) const { return count * 4 <= slots_.size() * 3; }
  // Empties the table, sized for `count` entries.
  void reset_for(std::size_t count);
  // Empties the table and keeps its size.
  void clear();

  // Where the entry that `matches` is, or the empty slot that ends its probe;
  // the table must have room.
  template <class Matches>
  std::size_t probe(std::uint64_t hash, Matches&& matches) const {
    const Entry tag = tag_of(hash);
    for (std::size_t i = home(hash);; i = (i + 1) & mask()) {
      const Entry entry = slots_[i];
      if (entry == kEmpty || (tag_of(entry) == tag && matches(std::uint32_t(entry)))) return i;
    }
  }
  // The list slot at a probe's result, or kNone.
  std::uint32_t slot_at(std::size_t i) const { return slots_[i] == kEmpty ? kNone : std::uint32_t(slots_[i]); }
  void put(std::size_t i, std::uint64_t hash, std::uint32_t slot) { slots_[i] = tag_of(hash) | slot; }
  void erase(std::size_t i);
  const void* home_address(std::uint64_t hash) const { return &slots_[home(hash)]; }

 private:
  using Entry = std::uint64_t;
  static constexpr Entry kEmpty = ~Entry(0);

  static Entry tag_of(std::uint64_t hash) { return hash >> 32 << 32; }
  std::size_t home(std::uint64_t hash) const { return std::size_t(hash >> 32 >> shift_); }
  std::size_t mask() const { return slots_.size() - 1; }

  std::vector<Entry, LargePageAllocator<Entry>> slots_;
  unsigned shift_ = 32;
};

}  // namespace zem::doc
