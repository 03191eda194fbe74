#pragma once

// A sheet's "conditionalFormat" map read back into formats: one format map
// per entry, its rules as maps in a "rules" array. What is missing or
// ill-formed is skipped or defaulted; nothing here fails.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "domain-types/src/conditional_format.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

std::optional<ydoc::MapRef> sheet_cf_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex);

// None without a text "id" and "sheetId"; rules that do not read are left out.
std::optional<domain::ConditionalFormat> read_cf(const ydoc::Txn& txn, ydoc::MapRef format);
// None without a known "type", an "id", the kind's required text, or a
// readable colour scale, data bar or icon set.
std::optional<domain::CFRule> read_cf_rule(const ydoc::Txn& txn, ydoc::MapRef rule);
std::optional<domain::CFIconSet> read_cf_icon_set(const ydoc::Txn& txn, ydoc::MapRef rule);

// The sheet's formats in listing order.
std::vector<domain::ConditionalFormat> read_conditional_formats(const ydoc::Doc& doc, ydoc::MapRef sheets,
                                                                cell::SheetId sheet);
// Those whose position ranges hold the cell; identity ranges are not consulted.
std::vector<domain::ConditionalFormat> cf_formats_for_cell(const ydoc::Doc& doc, ydoc::MapRef sheets,
                                                           cell::SheetId sheet, std::uint32_t row, std::uint32_t col);

}  // namespace zem::core::store
