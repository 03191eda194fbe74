#pragma once

// The window state of a sheet kept in its meta map: frozen panes, the split
// configuration and the display flags with the zoom.

#include <cstdint>
#include <utility>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/sheet_view_options.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// Frozen rows, then frozen columns; 0 where nothing readable is stored.
std::pair<std::uint32_t, std::uint32_t> read_frozen_panes(const ydoc::Doc& doc, ydoc::MapRef sheets,
                                                          cell::SheetId sheet);
domain::ViewOptions read_view_options(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);

}  // namespace zem::core::store
