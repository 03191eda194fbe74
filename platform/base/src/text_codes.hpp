#pragma once

#include <array>
#include <cstdint>
#include <string>

// Hexadecimal digits and UTF-8 encoding, shared by every reader and writer of text.
namespace zem::text {

// The value of each byte as a hexadecimal digit, or 0xFF for a byte that is none.
inline constexpr std::array<std::uint8_t, 256> kHexDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(0xFF);
  for (int c = '0'; c <= '9'; ++c) values[std::size_t(c)] = std::uint8_t(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) values[std::size_t(c)] = std::uint8_t(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) values[std::size_t(c)] = std::uint8_t(c - 'A' + 10);
  return values;
}();

// The digit's value 0..15, or -1 for a character that is no hexadecimal digit.
inline int hex_digit_value(char c) {
  const std::uint8_t value = kHexDigitValues[std::uint8_t(c)];
  return value == 0xFF ? -1 : value;
}

// Writes the UTF-8 bytes of a code point (at most four) and returns the end.
inline char* put_utf8(char* out, char32_t code) {
  if (code < 0x80) {
    *out++ = char(code);
  } else if (code < 0x800) {
    *out++ = char(0xC0 | (code >> 6));
    *out++ = char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out++ = char(0xE0 | (code >> 12));
    *out++ = char(0x80 | ((code >> 6) & 0x3F));
    *out++ = char(0x80 | (code & 0x3F));
  } else {
    *out++ = char(0xF0 | (code >> 18));
    *out++ = char(0x80 | ((code >> 12) & 0x3F));
    *out++ = char(0x80 | ((code >> 6) & 0x3F));
    *out++ = char(0x80 | (code & 0x3F));
  }
  return out;
}

inline void append_utf8(std::string& out, char32_t code) {
  char bytes[4];
  out.append(bytes, put_utf8(bytes, code));
}

}  // namespace zem::text
