#include "domain-types/src/identity_formula_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::parser::IdentityFormula, "IdentityFormula", field<&Self::template_text>("template"),
                field<&Self::refs>("refs"), field<&Self::is_dynamic_array>("is_dynamic_array"),
                field<&Self::is_volatile>("is_volatile"));
