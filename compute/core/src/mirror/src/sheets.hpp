#pragma once

// The sheet registry outside of loading: removal and renaming.

#include <string>

#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::mirror {

// Removes the sheet, its name key and its cells' sheet entries. Names scoped
// to it, projections, change counters, caches and tables stay.
void mirror_remove_sheet(DocMirror& mirror, SheetId sheet);
// Moves the sheet's name key; the new key takes over from any sheet that had it.
void mirror_rename_sheet(DocMirror& mirror, SheetId sheet, std::string new_name);

}  // namespace zem::core::mirror
