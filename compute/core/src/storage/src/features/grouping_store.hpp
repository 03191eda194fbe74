#pragma once

// A sheet's "grouping" map: the row and column group lists (maps keyed "0",
// "1", ...) and the four outline settings. Callers read the whole grouping,
// change it and write it back whole. Nothing here fails.

#include <optional>
#include <string_view>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/sheet_grouping_config.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// The default grouping for a sheet without a "grouping" map, or one that has
// none of "rowGroups", "columnGroups" and "summaryRowsBelow". Groups are in
// the numeric order of their keys.
domain::SheetGroupingConfig read_grouping(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);

// Replaces both lists whole and sets the settings; a sheet without a
// "grouping" map is left as it is.
void write_grouping(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                    const domain::SheetGroupingConfig& grouping);

// The first group with the id, row groups searched first.
std::optional<domain::OutlineGroup> find_group(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                               std::string_view group_id);

}  // namespace zem::core::store
