#pragma once

// A sheet's "rangeSchemas" map: one range schema map per entry, keyed by the
// schema's id. Reading is lenient; a sheet without the map takes no writes.

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "domain-types/src/range_schema.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

std::optional<ydoc::MapRef> sheet_range_schemas_map(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet);

// None unless the entry is a map with a text "id".
std::optional<domain::RangeSchema> read_range_schema(const ydoc::Txn& txn, const ydoc::Value& entry);
// Every readable schema of the sheet, in map order.
std::vector<domain::RangeSchema> read_range_schemas(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);

// Stores the schema under its id, replacing what was there; "Sheet not found"
// without the sheet's map.
std::expected<void, ComputeError> write_range_schema(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                                     const domain::RangeSchema& schema);
void delete_range_schema(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view schema_id);

}  // namespace zem::core::store
