#include "domain-types/src/workbook_snapshot_json.hpp"

#include "platform/json/src/record.hpp"

// Cell identities stay text here; building an engine reads each once as a UUID.
// The three trailing cell members may be left off the end of the array form.
ZEM_JSON_RECORD(zem::domain::CellData, "CellData", field<&Self::cellId>("cellId"), field<&Self::row>("row"),
                field<&Self::col>("col"), field<&Self::value>("value"), field<&Self::formula>("formula", dflt),
                field<&Self::identityFormula>("identityFormula", dflt), field<&Self::arrayRef>("arrayRef", dflt));

ZEM_JSON_RECORD(zem::domain::SheetSnapshot, "SheetSnapshot", field<&Self::id>("id"), field<&Self::name>("name"),
                field<&Self::rows>("rows"), field<&Self::cols>("cols"), field<&Self::cells>("cells"));

ZEM_JSON_RECORD(zem::domain::WorkbookSnapshot, "WorkbookSnapshot", field<&Self::sheets>("sheets"),
                field<&Self::namedRanges>("namedRanges", dflt), field<&Self::tables>("tables", dflt),
                field<&Self::pivotTables>("pivotTables", dflt),
                field<&Self::dataTableRegions>("dataTableRegions", dflt),
                field<&Self::iterativeCalc>("iterativeCalc", dflt), field<&Self::maxIterations>("maxIterations", dflt),
                field<&Self::maxChange>("maxChange", dflt),
                field<&Self::calculationSettings>("calculationSettings", dflt));
