#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zem::domain {

// A colour of four channels.
struct HexColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;

  friend bool operator==(const HexColor&, const HexColor&) = default;
};

// Why a colour text did not parse: a bad digit, or the count of bytes after
// the optional "#" when that count is not 3, 6 or 8.
struct HexColorError {
  bool bad_digit = false;
  std::size_t length = 0;

  friend bool operator==(const HexColorError&, const HexColorError&) = default;
};

// An optional "#", then 3 (RGB, digits doubled), 6 (RRGGBB) or 8 (AARRGGBB)
// hex digits of either case; the length is tested before the digits.
std::expected<HexColor, HexColorError> parse_hex_color(std::string_view text);

std::string display_hex_color_error(const HexColorError& error);

// "#rrggbb" when opaque, otherwise "#aarrggbb", lowercase.
std::string hex_color_text(HexColor color);

}  // namespace zem::domain
