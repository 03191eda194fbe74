#pragma once

// The JSON form of identity references: an array of objects, each with one key
// naming the variant ("Cell", "Range", "FullRow", "RowRange", "FullCol",
// "ColRange") and the variant's fields in declaration order, identities as 32
// lowercase hex digits. A formula cell keeps its list under "fr".

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"

ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::Cell);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::Range);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::FullRow);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::RowRange);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::FullCol);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::ColRange);
ZEM_JSON_CODEC(zem::parser::IdentityFormulaRef);

namespace zem::doc {

// A whole JSON text holding a list of references; whitespace may surround it.
std::expected<std::vector<parser::IdentityFormulaRef>, json::JsonError> identity_refs_from_str(std::string_view text);

// The compact text of a list of references ("[]" when empty).
std::expected<std::string, json::JsonError> identity_refs_to_json(const std::vector<parser::IdentityFormulaRef>& refs);

}  // namespace zem::doc
