#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain-types/src/table_column.hpp"

namespace zem::domain {

// A table as the engine keeps it: bounds zero-based and inclusive.
struct StoredTable {
  std::string id;
  std::string name;
  std::string displayName;
  std::string sheetId;
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
  std::vector<TableColumn> columns;
  bool hasHeaderRow = true;
  bool hasTotalsRow = false;
  std::string styleName;
  bool showRowStripes = false;
  bool showColumnStripes = false;
  bool showFirstColumn = false;
  bool showLastColumn = false;
  bool showFilterButtons = false;

  friend bool operator==(const StoredTable&, const StoredTable&) = default;
};

}  // namespace zem::domain
