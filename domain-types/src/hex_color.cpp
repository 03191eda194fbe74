#include "domain-types/src/hex_color.hpp"

#include <fmt/format.h>

namespace zem::domain {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::expected<HexColor, HexColorError> parse_hex_color(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) {
    return std::unexpected(HexColorError{false, text.size()});
  }
  std::uint8_t digits[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int digit = hex_digit(text[i]);
    if (digit < 0) return std::unexpected(HexColorError{true, text.size()});
    digits[i] = std::uint8_t(digit);
  }
  auto pair = [&](std::size_t at) { return std::uint8_t(digits[at] * 16 + digits[at + 1]); };
  switch (text.size()) {
    case 3: return HexColor{std::uint8_t(digits[0] * 17), std::uint8_t(digits[1] * 17), std::uint8_t(digits[2] * 17)};
    case 6: return HexColor{pair(0), pair(2), pair(4)};
    default: return HexColor{pair(2), pair(4), pair(6), pair(0)};
  }
}

std::string display_hex_color_error(const HexColorError& error) {
  if (error.bad_digit) return "invalid hex character in color string";
  return fmt::format("invalid hex color length: expected 3, 6, or 8 hex digits, got {}", error.length);
}

std::string hex_color_text(HexColor color) {
  if (color.alpha == 255) return fmt::format("#{:02x}{:02x}{:02x}", color.red, color.green, color.blue);
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.alpha, color.red, color.green, color.blue);
}

}  // namespace zem::domain
