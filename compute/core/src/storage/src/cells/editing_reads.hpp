#pragma once

// A sheet position turned into the cell stored there, its hyperlink, or into
// the text a user edits: "=" and the formula for a formula cell, else the value as text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// The cell bound at (row text, column text) in a sheet's "cellGrid"; none
// unless the entry is a text that reads as an identity.
std::optional<cell::CellId> cell_id_in_grid(const ydoc::Txn& txn, ydoc::MapRef cell_grid, std::string_view row_hex,
                                            std::string_view col_hex);

// The cell bound at the position, or a new identity bound there in "cellGrid"
// and "cellPos" (both made when missing). No "cells" entry is written. None
// when a line identity text is longer than 32 characters.
std::optional<cell::CellId> get_or_create_cell_id_txn(ydoc::WriteTxn& txn, ydoc::MapRef sheet,
                                                      std::string_view row_hex, std::string_view col_hex,
                                                      doc::IdentityGenerator& generator);

// The mirror's value at the position as text; empty when it has none.
std::string mirror_value_text(const mirror::DocMirror& mirror, cell::SheetId sheet, std::uint32_t row,
                              std::uint32_t col);

// The same text for the engine's own grid, as the subtotal operation reads its grouping column.
inline std::string cell_literal_text_at(const EngineState& state, cell::SheetId sheet, std::uint32_t row,
                                        std::uint32_t col) {
  return mirror_value_text(state.mirror, sheet, row, col);
}

// Falls back on the mirror when the document cannot place the position.
std::string value_for_editing(const mirror::DocMirror& mirror, const ydoc::Doc& doc, ydoc::MapRef sheets,
                              cell::SheetId sheet, std::uint32_t row, std::uint32_t col);

// The text under "h" of the cell at the position; none when any step of the
// lookup is missing or of another kind.
std::optional<std::string> read_cell_hyperlink(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                               std::uint32_t row, std::uint32_t col);

}  // namespace zem::core::store
