#include "platform/base/src/string_escape.hpp"

#include <array>
#include <cstdint>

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

}  // namespace

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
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
