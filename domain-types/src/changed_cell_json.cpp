#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::ChangedCell, "ChangedCell", field<&Self::cellId>("cellId"),
                field<&Self::sheetId>("sheetId"), field<&Self::row>("row"), field<&Self::col>("col"),
                field<&Self::value>("value"), field<&Self::displayText>("displayText"),
                field<&Self::formatIdx>("formatIdx"), field<&Self::extraFlags>("extraFlags"),
                field<&Self::oldValue>("oldValue"));
