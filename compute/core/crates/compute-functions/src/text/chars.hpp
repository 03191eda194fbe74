#pragma once

// Character positions in UTF-8 text: the text functions count Unicode scalar
// values, never bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zem::fn {

inline bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

inline std::size_t char_count(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += is_continuation_byte(c) ? 0 : 1;
  return n;
}

// The byte offset where character `index` (0-based) begins; the text's size
// when it has no more characters.
inline std::size_t char_offset(std::string_view text, std::uint64_t index) {
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    if (is_continuation_byte(text[at])) continue;
    if (index == 0) return at;
    --index;
  }
  return text.size();
}

// Characters [from, from + count) of the text, clipped to its end.
inline std::string_view char_slice(std::string_view text, std::uint64_t from, std::uint64_t count) {
  const std::size_t begin = char_offset(text, from);
  const std::string_view rest = text.substr(begin);
  return rest.substr(0, char_offset(rest, count));
}

}  // namespace zem::fn
