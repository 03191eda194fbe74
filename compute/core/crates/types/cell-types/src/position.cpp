#include "compute/core/crates/types/cell-types/src/position.hpp"

#include <fmt/format.h>

namespace zem::cell {

void col_to_letter(std::uint32_t index, std::string& out) {
  char letters[7];
  int start = 7;
  std::uint32_t rest = index;
  letters[--start] = char('A' + rest % 26);
  while (rest > 25) {
    rest = rest / 26 - 1;
    letters[--start] = char('A' + rest % 26);
  }
  out.append(letters + start, std::size_t(7 - start));
}

std::string col_to_letter_string(std::uint32_t index) {
  std::string out;
  out.reserve(3);
  col_to_letter(index, out);
  return out;
}

std::optional<std::uint32_t> col_letters_to_index(std::string_view letters) {
  if (letters.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : letters) {
    int digit;
    if (c >= 'A' && c <= 'Z') {
      digit = c - 'A' + 1;
    } else if (c >= 'a' && c <= 'z') {
      digit = c - 'a' + 1;
    } else {
      return std::nullopt;
    }
    value = value * 26 + std::uint64_t(digit);
    if (value > UINT32_MAX) return std::nullopt;
  }
  return std::uint32_t(value - 1);
}

std::string hyphenated_uuid_text(u128 value) {
  const std::string hex = fmt::format("{:016x}{:016x}", std::uint64_t(value >> 64), std::uint64_t(value));
  return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                     hex.substr(20));
}

std::string debug_text(CellId id) { return "CellId(" + hyphenated_uuid_text(id.value) + ")"; }

std::string debug_text(SheetId id) { return "SheetId(" + hyphenated_uuid_text(id.value) + ")"; }

}  // namespace zem::cell
