#pragma once

// Records the document keeps as small maps or JSON text: the workbook theme,
// a sheet's outline groups, an outline group as a mutation's result data, and
// the selections and pane of an imported sheet view.

#include <span>
#include <string>
#include <string_view>

#include "domain-types/src/mutation_result.hpp"
#include "domain-types/src/outline_group.hpp"
#include "domain-types/src/sheet_view_selection.hpp"
#include "domain-types/src/theme.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// The theme's JSON text under "data" of the workbook's "theme" map; nothing without that map.
void theme_to_json(ydoc::MapRef workbook, const domain::ThemeData& theme, ydoc::WriteTxn& txn);

// A new map under `key` replacing the old one, holding one map per group keyed 0, 1, ...
void write_outline_groups(ydoc::MapRef parent, ydoc::WriteTxn& txn, std::string_view key,
                          std::span<const domain::OutlineGroup> groups);

domain::MutationResult outline_group_to_result_data(domain::MutationResult result, const domain::OutlineGroup& group);

// Appends one selection to the JSON array text being built, after a comma
// unless it is the array's first element.
void sheet_view_selection_to_json(const domain::SheetViewSelection& selection, std::string& array_text);
// Appends `"key":"Pane"` to the JSON object text being built, after a comma
// unless it is the object's first member.
void write_pane_entry(std::string& object_text, std::string_view key, domain::SheetViewPane pane);

}  // namespace zem::core::store
