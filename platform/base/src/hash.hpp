#pragma once

// The one hash for in-memory tables and in-process identities: words are
// folded in by multiplication and finished by an avalanche step. The
// multiplications alone keep keys with regular structure (consecutive rows,
// identities made from a counter) on a few bit patterns; the finish spreads
// them over the low bits (a power-of-two table's slot) and the high bits (a
// scaled table's slot, a probe tag) alike. Nothing is seeded per process, so
// runs repeat exactly.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zem {

class WordHasher {
 public:
  constexpr WordHasher& add(std::uint64_t word) {
    h_ = (h_ + word) * 0xf1357aea2e62a9c5ull;
    return *this;
  }
  constexpr std::uint64_t finish() const {
    std::uint64_t h = std::rotl(h_, 26);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
  }

 private:
  std::uint64_t h_ = 0;
};

constexpr std::uint64_t hash_words(std::initializer_list<std::uint64_t> words) {
  WordHasher h;
  for (std::uint64_t w : words) h.add(w);
  return h.finish();
}

// Both halves of a 128-bit identity.
constexpr std::uint64_t hash_u128(unsigned __int128 v) {
  return hash_words({std::uint64_t(v), std::uint64_t(v >> 64)});
}

// Text eight bytes at a time, its length last, so "a" and "a\0" differ.
inline std::uint64_t hash_bytes(std::string_view bytes, WordHasher h = {}) {
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    h.add(word);
  }
  if (at < bytes.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, bytes.size() - at);
    h.add(word);
  }
  return h.add(bytes.size()).finish();
}

// The hash of the flat tables; keys of other types specialise it beside
// their definition.
template <class K>
struct FlatHash : std::hash<K> {};

template <>
struct FlatHash<std::uint64_t> {
  std::size_t operator()(std::uint64_t v) const noexcept { return hash_words({v}); }
};

template <>
struct FlatHash<std::uint32_t> {
  std::size_t operator()(std::uint32_t v) const noexcept { return hash_words({v}); }
};

template <>
struct FlatHash<std::string> {
  std::size_t operator()(std::string_view v) const noexcept { return hash_bytes(v); }
};

}  // namespace zem
