#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::ProjectionChange, "ProjectionChange", field<&Self::sourceCellId>("sourceCellId"),
                field<&Self::sheetId>("sheetId"), field<&Self::projectionCells>("projectionCells"));
