#pragma once

// Pivot table definitions in a sheet's "pivotTables" map, one entry per pivot
// keyed by the identifier its caller stores it under. Entries are written as
// maps; an entry held as one JSON text is read too. Nothing is cached.

#include <optional>
#include <string_view>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/pivot_table_config.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// None when the sheet or its "pivotTables" entry is missing or not a map.
std::optional<ydoc::MapRef> sheet_pivot_tables_map(const ydoc::Txn& txn, ydoc::MapRef sheets,
                                                   std::string_view sheet_hex);

// None for an entry that is not a pivot table: a map without a text "id", a
// text that does not read whole, a value of another kind. A part that does
// not read falls back to its empty form.
std::optional<domain::PivotTableConfig> read_pivot_table(const ydoc::Txn& txn, const ydoc::Value& entry);

// Replaces whatever the key held with the configuration's map.
void store_pivot_table(ydoc::WriteTxn& txn, ydoc::MapRef pivot_tables, std::string_view key,
                       const domain::PivotTableConfig& config);

// In the map's own order; entries that do not read are skipped.
std::vector<domain::PivotTableConfig> read_pivot_tables(const ydoc::Doc& doc, ydoc::MapRef sheets,
                                                        cell::SheetId sheet);

// Stores the configuration whole under `pivot_id`, stamped with the current
// time, when the sheet already holds an entry under it; none otherwise.
std::optional<domain::PivotTableConfig> update_pivot_table(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                                           std::string_view pivot_id,
                                                           domain::PivotTableConfig config);

// True when an entry was removed.
bool delete_pivot_table(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view pivot_id);

// Whole milliseconds since the Unix epoch; 0 before it.
double pivot_time_now();

}  // namespace zem::core::store
