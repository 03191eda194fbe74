#include "platform/base/src/string_escape.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace zem {
namespace {

// For each byte: 0 = copy as is, otherwise the letter after the backslash ('u' = \u00xx).
constexpr std::array<char, 256> escape_table() {
  std::array<char, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[std::size_t(c)] = 'u';
  table['"'] = '"';
  table['\\'] = '\\';
  table['\b'] = 'b';
  table['\t'] = 't';
  table['\n'] = 'n';
  table['\f'] = 'f';
  table['\r'] = 'r';
  return table;
}
constexpr std::array<char, 256> kEscape = escape_table();

// The index of the first byte of `text` that needs an escape, or its size.
std::size_t plain_length(std::string_view text) {
  std::size_t i = 0;
  // Long runs that need no escape are passed over eight bytes at a time.
  while (text.size() - i >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (escape_marks(word)) break;  // then looked at byte by byte
    i += 8;
  }
  while (i < text.size() && kEscape[std::uint8_t(text[i])] == 0) ++i;
  return i;
}

}  // namespace

void append_quoted(std::string& out, std::string_view text) {
  std::size_t i = plain_length(text);
  if (i == text.size() && text.size() <= 62) {
    // Most texts are short and need no escape: one append.
    char quoted[64];
    quoted[0] = '"';
    std::memcpy(quoted + 1, text.data(), text.size());
    quoted[text.size() + 1] = '"';
    out.append(quoted, text.size() + 2);
    return;
  }
  out += '"';
  std::size_t run = 0;
  for (; i < text.size(); ++i) {
    const char letter = kEscape[std::uint8_t(text[i])];
    if (letter == 0) continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    out += '\\';
    out += letter;
    if (letter == 'u') {
      constexpr char hex[] = "0123456789abcdef";
      const auto byte = std::uint8_t(text[i]);
      out += "00";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

}  // namespace zem
