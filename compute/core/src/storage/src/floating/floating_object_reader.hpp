#pragma once

// Drawing objects as the shared document keeps them: one flat map per object
// in a sheet's "floatingObjects" map. Reading never fails once the object has
// its kind, id and sheet: entries of the wrong kind read as absent, unreadable
// nested JSON warns on stderr and is left out.

#include <optional>
#include <string_view>

#include "domain-types/src/floating_object_data.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// The child map `child` ("floatingObjects", "floatingObjectGroups") of the
// sheet stored under `sheet_hex`, when the sheet entry and the child are maps.
std::optional<ydoc::MapRef> sheet_child_map_by_hex(const ydoc::Txn& txn, ydoc::MapRef sheets,
                                                   std::string_view sheet_hex, std::string_view child);

// None when "type", "id" or "sheetId" is missing or not a string.
std::optional<domain::FloatingObject> read_floating_object(const ydoc::Txn& txn, ydoc::MapRef object);

}  // namespace zem::core::store
