#include "domain-types/src/workbook_snapshot_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::WorkbookSnapshot, "WorkbookSnapshot", field<&Self::sheets>("sheets"),
                field<&Self::namedRanges>("namedRanges", dflt), field<&Self::tables>("tables", dflt),
                field<&Self::pivotTables>("pivotTables", dflt),
                field<&Self::dataTableRegions>("dataTableRegions", dflt),
                field<&Self::iterativeCalc>("iterativeCalc", dflt), field<&Self::maxIterations>("maxIterations", dflt),
                field<&Self::maxChange>("maxChange", dflt),
                field<&Self::calculationSettings>("calculationSettings", dflt));
