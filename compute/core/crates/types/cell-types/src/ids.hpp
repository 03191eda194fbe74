#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/base/src/hash.hpp"

namespace zem::cell {

using u128 = unsigned __int128;

// A 128-bit identity, distinct per kind so that a cell and a sheet never mix.
template <class Tag>
struct Id128 {
  u128 value = 0;

  constexpr Id128() = default;
  constexpr explicit Id128(u128 v) : value(v) {}
  constexpr Id128(std::uint64_t high, std::uint64_t low) : value((u128(high) << 64) | low) {}

  constexpr std::uint64_t high() const { return std::uint64_t(value >> 64); }
  constexpr std::uint64_t low() const { return std::uint64_t(value); }

  friend constexpr bool operator==(Id128, Id128) = default;
  friend constexpr auto operator<=>(Id128 a, Id128 b) { return a.value <=> b.value; }
};

struct CellIdTag {};
struct SheetIdTag {};

// The stable identity of a cell; the same space holds defined-name nodes.
using CellId = Id128<CellIdTag>;
// The stable identity of a sheet.
using SheetId = Id128<SheetIdTag>;

}  // namespace zem::cell

template <class Tag>
struct std::hash<zem::cell::Id128<Tag>> {
  std::size_t operator()(zem::cell::Id128<Tag> id) const noexcept { return zem::hash_u128(id.value); }
};
