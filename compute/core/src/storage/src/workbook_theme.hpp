#pragma once

// The engine's theme colour map, read from the theme text stored in the
// workbook map ("theme" → "data"). Documents made from a JSON snapshot have no
// "theme" map; they, and any stored text that does not read, give the empty map.

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "domain-types/src/theme.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

domain::ThemeColorMap read_workbook_theme(const ydoc::Doc& doc, doc::DocRoots roots);

}  // namespace zem::core::store
