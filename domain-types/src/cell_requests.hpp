#pragma once

// Request records that address cells and ranges.

#include <cstdint>
#include <optional>
#include <string>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::domain {

struct A1CellRef {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  bool rowAbsolute = false;
  bool colAbsolute = false;
  friend bool operator==(const A1CellRef&, const A1CellRef&) = default;
};

struct A1RangeRef {
  A1CellRef start;
  A1CellRef end;
  std::optional<std::string> sheetName;
  friend bool operator==(const A1RangeRef&, const A1RangeRef&) = default;
};

// Either "addr" or both "row" and "col"; the batch operation checks which.
struct BatchCellInput {
  std::optional<std::string> addr;
  std::optional<std::uint32_t> row;
  std::optional<std::uint32_t> col;
  std::optional<std::string> value;
  friend bool operator==(const BatchCellInput&, const BatchCellInput&) = default;
};

struct BatchRangeRequest {
  std::string sheetName;
  std::optional<std::uint32_t> startRow;
  std::optional<std::uint32_t> startCol;
  std::optional<std::uint32_t> endRow;
  std::optional<std::uint32_t> endCol;
  friend bool operator==(const BatchRangeRequest&, const BatchRangeRequest&) = default;
};

struct CellEdit {
  std::string sheetId;
  std::string cellId;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  value::CellValue value;
  std::optional<std::string> formula;
  std::optional<parser::IdentityFormula> identityFormula;
  friend bool operator==(const CellEdit&, const CellEdit&) = default;
};

// Members given replace the workbook's settings for one full recalculation.
struct RecalcOptions {
  std::optional<bool> iterative;
  std::optional<std::uint32_t> maxIterations;
  std::optional<double> maxChange;
  friend bool operator==(const RecalcOptions&, const RecalcOptions&) = default;
};

struct Viewport {
  std::uint32_t startRow = 0;
  std::uint32_t endRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endCol = 0;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};

}  // namespace zem::domain
