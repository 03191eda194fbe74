#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::ValidationAnnotation, "ValidationAnnotation", field<&Self::cellId>("cellId"),
                field<&Self::sheetId>("sheetId"), field<&Self::row>("row"), field<&Self::column>("column"),
                field<&Self::errors>("errors"), field<&Self::expectedType>("expectedType"),
                field<&Self::actualType>("actualType"));
