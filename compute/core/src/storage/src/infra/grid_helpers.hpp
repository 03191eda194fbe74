#pragma once

// The key of an occupied position: the row identity's hex form, ":", the
// column identity's hex form (65 characters), built without allocating.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "compute/core/crates/compute-document/src/hex.hpp"

namespace zem::core::store {

struct CellKey {
  std::array<char, 2 * doc::id_hex_length + 1> text;
  std::string_view view() const { return {text.data(), text.size()}; }
};

CellKey make_cell_key(doc::u128 row_id, doc::u128 col_id);
CellKey make_cell_key(const doc::IdHex& row, const doc::IdHex& col);

// The text before the first ":" and the text after it; none without a colon.
std::optional<std::pair<std::string_view, std::string_view>> split_cell_key(std::string_view key);

}  // namespace zem::core::store
