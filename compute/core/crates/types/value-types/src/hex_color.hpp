#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zem::value {

struct Rgba {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  friend bool operator==(Rgba, Rgba) = default;
};

struct HexColorError {
  enum class Kind { InvalidHexChar, InvalidLength } kind;
  std::size_t length = 0;  // the digits counted, for InvalidLength

  std::string display_text() const;
  std::string debug_text() const;
  friend bool operator==(HexColorError, HexColorError) = default;
};

// "#RGB", "#RRGGBB" or "#AARRGGBB", the "#" optional.
std::expected<Rgba, HexColorError> parse_hex_color(std::string_view text);

}  // namespace zem::value
