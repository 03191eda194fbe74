#include "compute/core/crates/compute-document/src/hex.hpp"

#include "platform/base/src/text_codes.hpp"

namespace zem::doc {

void write_id_hex(std::span<char, id_hex_length> out, u128 id) {
  static constexpr char digits[] = "0123456789abcdef";
  // By 64-bit halves: shifting the whole 128 bits per digit costs several times more.
  constexpr std::size_t half = id_hex_length / 2;
  auto write_half = [&](std::size_t at, std::uint64_t bits) {
    for (std::size_t i = half; i-- > 0; bits >>= 4) out[at + i] = digits[bits & 15];
  };
  write_half(0, std::uint64_t(id >> 64));
  write_half(half, std::uint64_t(id));
}

IdHex id_hex(u128 id) {
  IdHex hex;
  write_id_hex(hex.digits, id);
  return hex;
}

std::optional<u128> parse_id_hex(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  u128 value = 0;
  for (char c : text) {
    const int digit = zem::text::hex_digit_value(c);
    if (digit < 0) return std::nullopt;
    if (value >> 124) return std::nullopt;
    value = (value << 4) | unsigned(digit);
  }
  return value;
}

}  // namespace zem::doc
