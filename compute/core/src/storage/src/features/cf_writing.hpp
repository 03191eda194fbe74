#pragma once

// Writing conditional formats into a sheet's "conditionalFormat" map: a whole
// format, a stored format patched with a JSON object, new position ranges.

#include <span>
#include <string_view>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/conditional_format.hpp"
#include "platform/json/src/json_value.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// The format map under the format's id, replacing what was there.
void write_cf(ydoc::WriteTxn& txn, ydoc::MapRef formats, const domain::ConditionalFormat& format);

// Lays the patch's top-level keys over the stored format's JSON form; rules
// without "id" or "priority" take those of the stored rule at their place,
// else "cf-rule-{format id}-{place}" and the place. False, with nothing
// changed, when the format is missing or the result is no format.
bool write_cf_rule(ydoc::Doc& doc, ydoc::MapRef sheets, std::string_view format_id, cell::SheetId sheet,
                   const json::JsonValue& patch);

// New position ranges for a stored format; no ranges deletes it. False when
// the format is missing.
bool update_cf_ranges(ydoc::Doc& doc, ydoc::MapRef sheets, std::string_view format_id, cell::SheetId sheet,
                      std::span<const domain::SheetRange> ranges);

}  // namespace zem::core::store
