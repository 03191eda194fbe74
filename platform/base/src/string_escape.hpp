#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zem {

// Nonzero where one of eight bytes is a quote, a backslash or a control byte:
// the lowest marked byte is always one of them, higher marks may be spurious.
inline std::uint64_t escape_marks(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const std::uint64_t quote = word ^ (ones * '"');
  const std::uint64_t backslash = word ^ (ones * '\\');
  return ((word - ones * 0x20) | (quote - ones) | (backslash - ones)) & ~word & highs;
}

// Appends `text` in double quotes with JSON escapes: \" \\ \b \t \n \f \r, every
// other byte below 0x20 as \u00xx (lowercase hex), everything else unchanged.
void append_quoted(std::string& out, std::string_view text);

}  // namespace zem
