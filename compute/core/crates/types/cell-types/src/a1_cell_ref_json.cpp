#include "compute/core/crates/types/cell-types/src/a1_cell_ref_json.hpp"

#include "platform/json/src/record.hpp"

using zem::cell::A1CellRef;

ZEM_JSON_RECORD(A1CellRef, "A1CellRef",
                field<&Self::row>("row"),
                field<&Self::col>("col"),
                field<&Self::rowAbsolute>("rowAbsolute"),
                field<&Self::colAbsolute>("colAbsolute"));
