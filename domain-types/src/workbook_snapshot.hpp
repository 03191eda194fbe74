#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain-types/src/calculation_settings.hpp"
#include "domain-types/src/data_table_region_def.hpp"
#include "domain-types/src/named_range_def.hpp"
#include "domain-types/src/pivot_table_def.hpp"
#include "domain-types/src/sheet_snapshot.hpp"
#include "domain-types/src/table_def.hpp"

namespace zem::domain {

// The workbook an engine is built from.
struct WorkbookSnapshot {
  std::vector<SheetSnapshot> sheets;
  std::vector<NamedRangeDef> namedRanges;
  std::vector<TableDef> tables;
  std::vector<PivotTableDef> pivotTables;
  std::vector<DataTableRegionDef> dataTableRegions;
  bool iterativeCalc = false;
  std::uint32_t maxIterations = 100;
  double maxChange = 0.001;
  std::optional<CalculationSettings> calculationSettings;

  friend bool operator==(const WorkbookSnapshot&, const WorkbookSnapshot&) = default;
};

}  // namespace zem::domain
