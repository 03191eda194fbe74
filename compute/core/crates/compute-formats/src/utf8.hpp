#pragma once

#include <cstddef>
#include <string_view>

// Character steps over UTF-8 text that may be ill-formed: a lone or cut
// sequence counts as one character of its own bytes.
namespace zem::formats {

// Bytes of the character that starts at `at` (at < text.size()).
inline std::size_t utf8_length_at(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t want = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::size_t n = 1;
  while (n < want && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

inline std::size_t utf8_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += utf8_length_at(text, at)) ++count;
  return count;
}

}  // namespace zem::formats
