#include "domain-types/src/workbook_snapshot_json.hpp"

#include "platform/json/src/record.hpp"

// Cell identities stay text here; building an engine reads each once as a UUID.
// The three trailing cell members may be left off the end of the array form.
ZEM_JSON_RECORD(zem::domain::CellData, "CellData", field<&Self::cellId>("cellId"), field<&Self::row>("row"),
                field<&Self::col>("col"), field<&Self::value>("value"), field<&Self::formula>("formula", dflt),
                field<&Self::identityFormula>("identityFormula", dflt), field<&Self::arrayRef>("arrayRef", dflt));
