#pragma once

// Snapshot records for the store tests; identities given as numbers.

#include <cstdint>
#include <string>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "domain-types/src/cell_data.hpp"

namespace zem::core::store {

inline std::string id_text(doc::u128 id) { return std::string(doc::id_hex(id).view()); }

inline domain::CellData cell_data(doc::u128 id, std::uint32_t row, std::uint32_t col, value::CellValue value) {
  domain::CellData data;
  data.cellId = id_text(id);
  data.row = row;
  data.col = col;
  data.value = std::move(value);
  return data;
}

}  // namespace zem::core::store
