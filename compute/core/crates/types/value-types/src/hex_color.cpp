#include "compute/core/crates/types/value-types/src/hex_color.hpp"

#include <fmt/format.h>

#include "platform/base/src/text_codes.hpp"

namespace zem::value {

std::string HexColorError::display_text() const {
  if (kind == Kind::InvalidHexChar) return "invalid hex character in color string";
  return fmt::format("invalid hex color length: expected 3, 6, or 8 hex digits, got {}", length);
}

std::string HexColorError::debug_text() const {
  if (kind == Kind::InvalidHexChar) return "InvalidHexChar";
  return fmt::format("InvalidLength({})", length);
}

std::expected<Rgba, HexColorError> parse_hex_color(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) {
    return std::unexpected(HexColorError{HexColorError::Kind::InvalidLength, text.size()});
  }
  std::uint8_t digits[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int d = zem::text::hex_digit_value(text[i]);
    if (d < 0) return std::unexpected(HexColorError{HexColorError::Kind::InvalidHexChar});
    digits[i] = std::uint8_t(d);
  }
  const auto pair = [&](std::size_t i) { return std::uint8_t(digits[i] * 16 + digits[i + 1]); };
  if (text.size() == 3) return Rgba{std::uint8_t(digits[0] * 17), std::uint8_t(digits[1] * 17), std::uint8_t(digits[2] * 17), 255};
  if (text.size() == 6) return Rgba{pair(0), pair(2), pair(4), 255};
  return Rgba{pair(2), pair(4), pair(6), pair(0)};
}

}  // namespace zem::value
