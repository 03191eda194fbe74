#include "compute/core/src/storage/src/infra/grid_helpers.hpp"

namespace zem::core::store {

CellKey make_cell_key(doc::u128 row_id, doc::u128 col_id) {
  CellKey key;
  doc::write_id_hex(std::span(key.text).first<doc::id_hex_length>(), row_id);
  key.text[doc::id_hex_length] = ':';
  doc::write_id_hex(std::span(key.text).last<doc::id_hex_length>(), col_id);
  return key;
}

std::optional<std::pair<std::string_view, std::string_view>> split_cell_key(std::string_view key) {
  const std::size_t colon = key.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return std::pair(key.substr(0, colon), key.substr(colon + 1));
}

}  // namespace zem::core::store
