#pragma once

// Defined names keep their targets in identity form; after rows or columns
// moved, their A1 texts in the document are rendered again from that form.

#include "compute/core/src/storage/src/engine/engine_state.hpp"

namespace zem::core::store {

// Writes every name of the mirror that has references back into
// "namedRanges" with its new text, each in its own transaction; a reference
// whose lines are gone reads "#REF!". Stored records keep their identity,
// letters, comment, order and flags; a name the document lacks gets a new record.
void refresh_defined_names_after_structure(EngineState& state);

}  // namespace zem::core::store
