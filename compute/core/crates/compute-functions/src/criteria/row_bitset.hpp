#pragma once

// Positions 0 to length - 1 of a flat list, 64 to a word; bits at or past
// the length are always clear.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace zem::fn {

class RowBitset {
 public:
  explicit RowBitset(std::uint32_t length = 0) : words_((std::uint64_t(length) + 63) / 64), length_(length) {}

  static RowBitset ones(std::uint32_t length) {
    RowBitset b(length);
    for (std::uint64_t& w : b.words_) w = ~std::uint64_t(0);
    if (length % 64 != 0) b.words_.back() = (std::uint64_t(1) << (length % 64)) - 1;
    return b;
  }

  std::uint32_t length() const { return length_; }
  void set(std::uint32_t p) { words_[p >> 6] |= std::uint64_t(1) << (p & 63); }
  bool test(std::uint32_t p) const { return p < length_ && (words_[p >> 6] >> (p & 63) & 1) != 0; }
  std::uint64_t count() const {
    std::uint64_t n = 0;
    for (std::uint64_t w : words_) n += std::uint64_t(std::popcount(w));
    return n;
  }
  // Keeps a position only where `other` also holds it; positions at or past
  // the end of `other` are cleared.
  void and_with(const RowBitset& other) {
    const std::size_t shared = std::min(words_.size(), other.words_.size());
    for (std::size_t i = 0; i < shared; ++i) words_[i] &= other.words_[i];
    for (std::size_t i = shared; i < words_.size(); ++i) words_[i] = 0;
    // Bits of the last shared word past other's length are clear in other.
  }
  template <class Visit>
  void for_each_set(Visit&& visit) const {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      for (std::uint64_t w = words_[i]; w != 0; w &= w - 1) {
        visit(std::uint32_t(i * 64 + std::uint32_t(std::countr_zero(w))));
      }
    }
  }

 private:
  std::vector<std::uint64_t> words_;
  std::uint32_t length_;
};

inline RowBitset all_ones_bitset(std::uint32_t n) { return RowBitset::ones(n); }

}  // namespace zem::fn
