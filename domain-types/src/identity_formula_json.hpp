#pragma once

// The JSON form of stored formulas: IdentityFormula and its six kinds of
// reference, identities written as 32 lowercase hex digits.

#include <expected>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::parser::IdentityFormula);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::Cell);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::Range);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::FullRow);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::RowRange);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::FullCol);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::ColRange);
ZEM_JSON_CODEC(zem::parser::IdentityFormulaRef);

namespace zem::domain {

// A stored formula as compact JSON text, and read back from a whole JSON text.
std::expected<std::string, json::JsonError> identity_formula_to_json_string(const parser::IdentityFormula& formula);
std::expected<parser::IdentityFormula, json::JsonError> identity_formula_from_str(std::string_view text);

}  // namespace zem::domain
