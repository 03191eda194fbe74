#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zem::domain {

// A pivot table's placement and field layout as the evaluator reads it.
struct PivotTableDef {
  std::string name;
  std::string sheet;
  std::vector<std::string> dataFieldNames;
  std::vector<std::string> cacheFieldNames;
  std::vector<std::uint32_t> rowFieldIndices;
  std::vector<std::uint32_t> colFieldIndices;
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
  std::uint32_t firstDataRow = 0;
  std::uint32_t firstDataCol = 0;
  bool dataOnRows = false;

  friend bool operator==(const PivotTableDef&, const PivotTableDef&) = default;
};

}  // namespace zem::domain
