#pragma once

#include <cstdint>
#include <string>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/cell_id_text.hpp"
#include "platform/base/src/heap_optional.hpp"
#include "platform/json/src/codec.hpp"

namespace zem::domain {

// One cell of a sheet snapshot.
struct CellData {
  CellIdText cellId;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  value::CellValue value;
  // Mostly absent, so kept on the heap: a million cells read from text
  // then take 112 bytes each rather than 240.
  HeapOptional<std::string> formula;
  HeapOptional<parser::IdentityFormula> identityFormula;
  HeapOptional<std::string> arrayRef;

  friend bool operator==(const CellData&, const CellData&) = default;
};

}  // namespace zem::domain

template <>
inline constexpr bool zem::json::read_list_in_parts<zem::domain::CellData> = true;
