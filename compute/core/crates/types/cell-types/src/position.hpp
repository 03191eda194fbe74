#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::cell {

// Column letters are the bijective base-26 numeral of index + 1: 0 is "A",
// 26 is "AA", 16383 is "XFD". No sheet limit applies here.
void col_to_letter(std::uint32_t index, std::string& out);
std::string col_to_letter_string(std::uint32_t index);
// Letters of either case; none for anything else or on 32-bit overflow.
std::optional<std::uint32_t> col_letters_to_index(std::string_view letters);

// 32 lower-case hex digits in 8-4-4-4-12 groups, high bits first.
std::string hyphenated_uuid_text(u128 value);
// "CellId(00000000-0000-0000-0000-000000000001)" and "SheetId(...)".
std::string debug_text(CellId id);
std::string debug_text(SheetId id);

// A cell reference in A1 terms, 0-based; the flags say where "$" was written.
struct A1CellRef {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  bool rowAbsolute = false;
  bool colAbsolute = false;
  friend bool operator==(const A1CellRef&, const A1CellRef&) = default;
};

}  // namespace zem::cell
