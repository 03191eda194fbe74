#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::RecalcCellError, "RecalcError", field<&Self::cellId>("cellId"),
                field<&Self::sheetId>("sheetId"), field<&Self::error>("error"));
