#pragma once

// The full record of a table, and its upkeep beside the compact definitions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain-types/src/data_table_region_def.hpp"
#include "domain-types/src/pivot_table_def.hpp"
#include "domain-types/src/table_column.hpp"
#include "domain-types/src/table_def.hpp"

namespace zem::core::mirror {

struct TableRange {
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
  friend bool operator==(const TableRange&, const TableRange&) = default;
};

struct TableRecord {
  std::string id;
  std::string name;
  std::string displayName;
  std::string sheetId;  // 32 lowercase hexadecimal digits
  std::vector<domain::TableColumn> columns;
  std::string style;
  TableRange range;
  bool hasHeaderRow = false;
  bool hasTotalsRow = false;
  bool bandedRows = false;
  bool bandedColumns = false;
  bool emphasizeFirstColumn = false;
  bool emphasizeLastColumn = false;
  bool showFilterButtons = false;
  friend bool operator==(const TableRecord&, const TableRecord&) = default;
};

// Equal byte lengths, equal bytes after folding A-Z to a-z.
bool table_names_equal(std::string_view a, std::string_view b);

// The record a loaded table definition stands for: default style and
// options, ordered corners, columns numbered from 1.
TableRecord table_record_from_def(const domain::TableDef& def);
// The compact definition of a record; a sheet text that is not a UUID gives
// the zero sheet identity.
domain::TableDef table_def_from_record(const TableRecord& record);

}  // namespace zem::core::mirror
