#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::ProjectionCell, "ProjectionCell", field<&Self::cellId>("cellId"),
                field<&Self::row>("row"), field<&Self::col>("col"), field<&Self::value>("value"));
