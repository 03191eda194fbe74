#pragma once

// A cell format in the document's compact form, as "colFormats", "rowFormats"
// and the format part of "properties" entries hold it; the workbook default
// under every resolved format; the overlay of one format on another. Equality
// of formats is CellFormat's operator==: field by field, floats numerically
// (NaN equals nothing, 0 equals -0).

#include <optional>
#include <string>
#include <string_view>

#include "domain-types/src/cell_format.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

using domain::CellFormat;

// A key of another kind reads as absent, a key outside the compact set is
// ignored. None when no field was read.
std::optional<CellFormat> decode_compact_format(const ydoc::Txn& txn, ydoc::MapRef map);

// The entry's text; none when it is missing or of another kind.
std::optional<std::string> read_map_string(const ydoc::Txn& txn, ydoc::MapRef map, std::string_view key);

CellFormat default_cell_format();

// Every field of `upper` that is set, over `base`; borders and gradient fill
// are taken whole from one side.
CellFormat merge_cell_format(const CellFormat& base, const CellFormat& upper);

}  // namespace zem::core::store
