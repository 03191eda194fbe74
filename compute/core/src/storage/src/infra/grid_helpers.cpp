#include "compute/core/src/storage/src/infra/grid_helpers.hpp"

#include <algorithm>

namespace zem::core::store {

CellKey make_cell_key(doc::u128 row_id, doc::u128 col_id) { return make_cell_key(doc::id_hex(row_id), doc::id_hex(col_id)); }

CellKey make_cell_key(const doc::IdHex& row, const doc::IdHex& col) {
  CellKey key;
  auto at = std::copy(row.digits.begin(), row.digits.end(), key.text.begin());
  *at++ = ':';
  std::copy(col.digits.begin(), col.digits.end(), at);
  return key;
}

std::optional<std::pair<std::string_view, std::string_view>> split_cell_key(std::string_view key) {
  const std::size_t colon = key.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return std::pair(key.substr(0, colon), key.substr(colon + 1));
}

}  // namespace zem::core::store
