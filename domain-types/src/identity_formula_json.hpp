#pragma once

// The JSON form of stored formulas: IdentityFormula and its six kinds of
// reference, identities written as 32 lowercase hex digits.

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::parser::IdentityFormula);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::Cell);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::Range);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::FullRow);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::RowRange);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::FullCol);
ZEM_JSON_OBJECT_CODEC(zem::parser::identity_ref::ColRange);
ZEM_JSON_CODEC(zem::parser::IdentityFormulaRef);
