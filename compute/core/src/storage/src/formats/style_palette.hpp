#pragma once

// The workbook's "stylePalette": imported cell formats as JSON text under
// their index in decimal. Only imports write it; entries are never renumbered.

#include <cstdint>
#include <span>

#include "domain-types/src/cell_format.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

enum class PaletteWrite : std::uint8_t {
  replace,  // a whole workbook: a new palette keyed from 0
  append,   // sheets into a workbook: after the entries present, the palette made when missing
};

// Returns the index of the first format written.
std::uint32_t write_style_palette(ydoc::WriteTxn& txn, ydoc::MapRef workbook, std::span<const domain::CellFormat> formats,
                                  PaletteWrite mode);

}  // namespace zem::core::store
