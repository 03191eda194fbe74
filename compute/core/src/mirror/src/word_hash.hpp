#pragma once

// The mirror's hash for identity and index keys: cheap, unseeded, and good
// enough in its high bits, which pick the slot.

#include <bit>
#include <cstdint>
#include <initializer_list>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::core::mirror {

constexpr std::uint64_t hash_words(std::initializer_list<std::uint64_t> words) {
  std::uint64_t h = 0;
  for (std::uint64_t w : words) h = (h + w) * 0xf1357aea2e62a9c5ull;
  return std::rotl(h, 26);
}

template <class Tag>
constexpr std::uint64_t hash_id(cell::Id128<Tag> id) {
  return hash_words({id.low(), id.high()});
}

constexpr std::uint64_t hash_position(std::uint32_t row, std::uint32_t col) { return hash_words({row, col}); }

}  // namespace zem::core::mirror
