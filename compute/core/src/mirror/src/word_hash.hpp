#pragma once

// The mirror's hash for identity and index keys: a multiplicative word hash,
// unseeded, finished by an avalanche step. The multiplications alone keep
// keys with regular structure (consecutive rows, identities made from a
// counter) on a few high-bit patterns, and the high bits pick the slot.

#include <bit>
#include <cstdint>
#include <initializer_list>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::core::mirror {

constexpr std::uint64_t hash_words(std::initializer_list<std::uint64_t> words) {
  std::uint64_t h = 0;
  for (std::uint64_t w : words) h = (h + w) * 0xf1357aea2e62a9c5ull;
  h = std::rotl(h, 26);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

template <class Tag>
constexpr std::uint64_t hash_id(cell::Id128<Tag> id) {
  return hash_words({id.low(), id.high()});
}

constexpr std::uint64_t hash_position(std::uint32_t row, std::uint32_t col) { return hash_words({row, col}); }

}  // namespace zem::core::mirror
