#pragma once

// The one text form of a 128-bit identity inside the document: 32 lowercase
// hexadecimal digits, most significant first.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::doc {

using u128 = cell::u128;

inline constexpr std::size_t id_hex_length = 32;

// Writes the 32 digits into a caller-owned buffer; no terminator, no allocation.
void write_id_hex(std::span<char, id_hex_length> out, u128 id);

// An identity's hex form held by value, for keys built on hot paths.
struct IdHex {
  std::array<char, id_hex_length> digits;
  std::string_view view() const { return {digits.data(), digits.size()}; }
  operator std::string_view() const { return view(); }  // NOLINT: implicit on purpose
};
IdHex id_hex(u128 id);

// Reads an unsigned 128-bit hexadecimal number: an optional "+", then hex
// digits in either case; none when empty, signed, not hex or too large.
std::optional<u128> parse_id_hex(std::string_view text);

}  // namespace zem::doc
