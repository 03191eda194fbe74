#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zem::domain {

// A what-if data table's region and its input references.
struct DataTableRegionDef {
  std::string sheet;
  std::optional<std::string> rowInputRef;
  std::optional<std::string> colInputRef;
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;

  friend bool operator==(const DataTableRegionDef&, const DataTableRegionDef&) = default;
};

}  // namespace zem::domain
