#pragma once

// A sheet's "sparklines" map: sparkline records under their id, index entries
// "idx:{row},{col}" naming the sparkline of a host cell, and group records
// under "group:{id}". A sheet without the map reads empty and takes no writes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/sparkline.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

std::optional<ydoc::MapRef> sheet_sparklines_map(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet);
std::string sparkline_index_key(std::uint32_t row, std::uint32_t col);

// None when "id" is missing or no text.
std::optional<domain::Sparkline> read_sparkline(const ydoc::Txn& txn, ydoc::MapRef record);
std::optional<domain::SparklineGroup> read_sparkline_group(const ydoc::Txn& txn, ydoc::MapRef group);

// The records in the map's order; index and group entries are never records.
std::vector<domain::Sparkline> read_sheet_sparklines(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);
bool has_sparkline_at(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t row,
                      std::uint32_t col);

// Removes the record, its host cell's index entry and its id from its group;
// a group left without members is removed.
void delete_sparkline_in_doc(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view id);
// Applies the parts of the update that are given, rewrites the record whole
// and moves the index entry with the host cell. Groups are left as they are.
void write_sparkline(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view id,
                     const domain::SparklineUpdate& update);

}  // namespace zem::core::store
