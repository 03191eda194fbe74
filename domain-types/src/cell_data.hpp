#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/cell_id_text.hpp"

namespace zem::domain {

// One cell of a sheet snapshot.
struct CellData {
  CellIdText cellId;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  value::CellValue value;
  std::optional<std::string> formula;
  std::optional<parser::IdentityFormula> identityFormula;
  std::optional<std::string> arrayRef;

  friend bool operator==(const CellData&, const CellData&) = default;
};

}  // namespace zem::domain
