#pragma once

// Row and column insertions and deletions, and position remaps, applied to
// one sheet of the mirror: cells keep their identities and move.

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "domain-types/src/structure_change.hpp"

namespace zem::core::mirror {

void mirror_apply_structure_change(DocMirror& mirror, SheetId sheet, const domain::StructureChange& change);

}  // namespace zem::core::mirror
