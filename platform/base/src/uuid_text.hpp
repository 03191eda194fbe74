#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zem::uuid {

// A UUID's 16 bytes, most significant first.
using Bytes = std::array<std::uint8_t, 16>;
using u128 = unsigned __int128;

// Reads a UUID in any standard form, hex digits in either case: 32 digits,
// hyphenated 8-4-4-4-12, hyphenated in braces, or hyphenated after "urn:uuid:".
// Fails with one of the texts "invalid character: found `{}` at {}" (1-based
// character position in `text`), "invalid length: expected length 32 for simple
// format, found {}", "invalid group count: expected 5, found {}", "invalid group
// length in group {}: expected {}, found {}" (groups counted from 1) or
// "failed to parse a UUID".
std::expected<Bytes, std::string> parse(std::string_view text);

// 32 lowercase hexadecimal digits without separators.
std::string to_hex(const Bytes& bytes);

constexpr u128 to_u128(const Bytes& bytes) {
  // Two big-endian 64-bit halves.
  auto [high, low] = std::bit_cast<std::array<std::uint64_t, 2>>(bytes);
  if constexpr (std::endian::native == std::endian::little) {
    high = std::byteswap(high);
    low = std::byteswap(low);
  }
  return (u128(high) << 64) | low;
}

constexpr Bytes from_u128(u128 value) {
  Bytes bytes{};
  for (int i = 15; i >= 0; --i, value >>= 8) bytes[std::size_t(i)] = std::uint8_t(value);
  return bytes;
}

}  // namespace zem::uuid
