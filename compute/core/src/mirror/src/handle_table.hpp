#pragma once

// An open-addressing hash table of small handles whose keys live elsewhere
// (in the records the handles point at). Storing only the handle keeps an
// index at a few bytes per entry; the caller supplies the hash of a handle's
// key and the test that a handle matches the key looked for.
//
// Linear probing with backward-shift erasure, so no tombstones. The home slot
// is taken from the hash's high bits scaled to the capacity, which need not be
// a power of two; the table grows by doubling at four fifths full.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace zem::core::mirror {

template <class Handle>
class HandleTable {
 public:
  static constexpr Handle kEmpty = std::numeric_limits<Handle>::max();

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return slots_.size(); }
  std::size_t bytes() const { return slots_.capacity() * sizeof(Handle); }

  void clear() {
    slots_.assign(slots_.size(), kEmpty);
    size_ = 0;
  }

  // The stored handle for which `matches` holds, or null.
  template <class Matches>
  const Handle* find(std::uint64_t hash, Matches&& matches) const {
    if (size_ == 0) return nullptr;
    for (std::size_t i = home(hash);; i = next(i)) {
      if (slots_[i] == kEmpty) return nullptr;
      if (matches(slots_[i])) return &slots_[i];
    }
  }

  // Adds a handle whose key is not yet in the table.
  template <class HashOf>
  void insert(std::uint64_t hash, Handle handle, HashOf&& hash_of) {
    if ((size_ + 1) * 5 > slots_.size() * 4) grow(slots_.size() * 2, hash_of);
    std::size_t i = home(hash);
    while (slots_[i] != kEmpty) i = next(i);
    slots_[i] = handle;
    ++size_;
  }

  // Points the entry found by `find` at another handle with the same key.
  void replace(const Handle* at, Handle handle) { slots_[std::size_t(at - slots_.data())] = handle; }

  // Removes the entry found by `find`.
  template <class HashOf>
  void erase(const Handle* at, HashOf&& hash_of) {
    std::size_t hole = std::size_t(at - slots_.data());
    slots_[hole] = kEmpty;
    --size_;
    // Pull back every later entry of the run whose home lies at or before the hole.
    for (std::size_t i = next(hole); slots_[i] != kEmpty; i = next(i)) {
      std::size_t from_home = distance(home(hash_of(slots_[i])), i);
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
    for (Handle h : slots_) {
      if (h != kEmpty) visit(h);
    }
  }

 private:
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
    std::vector<Handle> old = std::exchange(slots_, std::vector<Handle>(capacity, kEmpty));
    for (Handle h : old) {
      if (h == kEmpty) continue;
      std::size_t i = home(hash_of(h));
      while (slots_[i] != kEmpty) i = next(i);
      slots_[i] = h;
    }
  }

  std::vector<Handle> slots_;
  std::size_t size_ = 0;
};

}  // namespace zem::core::mirror
