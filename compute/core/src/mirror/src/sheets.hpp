#pragma once

// The sheet registry outside of loading: removal, renaming and the names held.

#include <string>
#include <vector>

#include "compute/core/src/mirror/src/doc_mirror.hpp"

namespace zem::core::mirror {

// Removes the sheet, its name key and its cells' sheet entries. Names scoped
// to it, projections, change counters, caches and tables stay.
void mirror_remove_sheet(DocMirror& mirror, SheetId sheet);
// Moves the sheet's name key; the new key takes over from any sheet that had it.
void mirror_rename_sheet(DocMirror& mirror, SheetId sheet, std::string new_name);
// The name of every sheet held, in the order the sheets were registered.
std::vector<std::string> mirror_sheet_names(const DocMirror& mirror);

}  // namespace zem::core::mirror
