#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/unions.hpp"

using zem::domain::ValidationSeverity;

ZEM_JSON_UNIT_ENUM(ValidationSeverity, "ValidationSeverity", {ValidationSeverity::Error, "error"},
                   {ValidationSeverity::Warning, "warning"}, {ValidationSeverity::Info, "info"});
