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

// Evaluation reads a name through its text where its references do not place
// it (whole lines, removed cells), and the name's registered formula is its
// text: both take the new text of every name with references, before
// anything is recalculated.
void refresh_name_texts_in_mirror(EngineState& state);

}  // namespace zem::core::store
