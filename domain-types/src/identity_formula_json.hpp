#pragma once

// The JSON form of stored formulas: IdentityFormula, its references in the
// form the document keeps them (identities as 32 lowercase hex digits).

#include "compute/core/crates/compute-document/src/identity_refs.hpp"
#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::parser::IdentityFormula);
