#include "compute/core/crates/compute-document/src/hex.hpp"

namespace zem::doc {

void write_id_hex(std::span<char, id_hex_length> out, u128 id) {
  static constexpr char digits[] = "0123456789abcdef";
  for (std::size_t i = id_hex_length; i-- > 0; id >>= 4) out[i] = digits[unsigned(id & 15)];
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
    unsigned digit;
    if (c >= '0' && c <= '9') digit = unsigned(c - '0');
    else if (c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
    else return std::nullopt;
    if (value >> 124) return std::nullopt;
    value = (value << 4) | digit;
  }
  return value;
}

}  // namespace zem::doc
