#pragma once

// The JSON form of the records a workbook snapshot carries besides its sheets:
// tables, pivot tables, data-table regions, defined names and the
// calculation settings.

#include "domain-types/src/calculation_settings.hpp"
#include "domain-types/src/data_table_region_def.hpp"
#include "domain-types/src/identity_formula_json.hpp"
#include "domain-types/src/named_range_def.hpp"
#include "domain-types/src/named_range_scope.hpp"
#include "domain-types/src/pivot_table_def.hpp"
#include "domain-types/src/table_def.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::TableDef);
ZEM_JSON_OBJECT_CODEC(zem::domain::PivotTableDef);
ZEM_JSON_OBJECT_CODEC(zem::domain::DataTableRegionDef);
ZEM_JSON_CODEC(zem::domain::NamedRangeScope);
ZEM_JSON_OBJECT_CODEC(zem::domain::NamedRangeDef);
ZEM_JSON_CODEC(zem::domain::CalcMode);
ZEM_JSON_OBJECT_CODEC(zem::domain::CalculationSettings);
