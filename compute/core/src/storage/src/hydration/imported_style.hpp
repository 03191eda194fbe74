#pragma once

// An imported file's resolved cell format as the engine's CellFormat.

#include "domain-types/src/cell_format.hpp"
#include "domain-types/src/imported_style.hpp"

namespace zem::core::store {

// A copy, group by group; outline, shadow, reading order, quote prefix and the
// vertical, horizontal and outline borders are never filled, and a diagonal
// direction sets only the flags it names.
domain::CellFormat imported_style_to_cell_format(const domain::ImportedCellStyle& style);

}  // namespace zem::core::store
