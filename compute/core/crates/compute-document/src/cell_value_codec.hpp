#pragma once

// A cell's value as the document stores it under "v", and back.

#include <optional>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::doc {

inline constexpr std::string_view value_key = "v";

// Numbers, texts and booleans as they are; an error as its literal (no
// message); the empty value as null; an array as its display text.
ydoc::Any cell_value_to_doc(const value::CellValue& value);

// A stored plain value as a cell value: an error literal (any letter case) is
// that error, a finite number a number (-0 as 0), a non-finite one #NUM!, a
// boolean a boolean, any other plain value the empty value.
value::CellValue cell_value_from_plain(const ydoc::Any& stored);

// The "v" entry of a cell map; missing or of another kind reads as empty.
value::CellValue read_cell_value(const ydoc::Txn& txn, ydoc::MapRef cell);

}  // namespace zem::doc
