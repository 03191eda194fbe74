#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::ValidationIssue, "ValidationIssue", field<&Self::code>("code"),
                field<&Self::message>("message"), field<&Self::severity>("severity"));
