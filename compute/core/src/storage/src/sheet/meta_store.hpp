#pragma once

// A sheet's "meta" map (name, default sizes, frozen panes, tab colour,
// visibility, print and view records) and the workbook's sheet order.

#include <expected>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "domain-types/src/sheet_meta.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

namespace meta_key {
inline constexpr std::string_view tab_color = "tabColor";
inline constexpr std::string_view default_row_height = "defaultRowHeight";
inline constexpr std::string_view default_col_width = "defaultColWidth";
inline constexpr std::string_view frozen_rows = "frozenRows";
inline constexpr std::string_view frozen_cols = "frozenCols";
inline constexpr std::string_view hidden = "hidden";
inline constexpr std::string_view print_area = "printArea";
inline constexpr std::string_view print_titles = "printTitles";
inline constexpr std::string_view row_breaks = "rowBreaks";
inline constexpr std::string_view col_breaks = "colBreaks";
}  // namespace meta_key

// The sheet's meta map inside the caller's transaction, read or write alike.
std::optional<ydoc::MapRef> sheet_meta_map(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet);

// None when the sheet has no meta map; kinds other than the expected read as defaults.
std::optional<domain::SheetMeta> read_sheet_meta(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);

// Sets "name" unchecked; nothing when the sheet has no meta map.
void write_sheet_name(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view name);

// "sheetOrder", which every workbook holds; its absence is a broken invariant.
ydoc::ArrayRef required_sheet_order(const ydoc::Txn& txn, ydoc::MapRef workbook);
// The identities of "sheetOrder" in order; elements that are no identity text are skipped.
std::vector<cell::SheetId> read_sheet_order_in(const ydoc::Txn& txn, ydoc::MapRef workbook);
// The same in a read transaction of its own.
std::vector<cell::SheetId> read_sheet_order(const ydoc::Doc& doc, ydoc::MapRef workbook);

// Replaces the sheet order with a permutation of it; an unchanged order writes nothing.
std::expected<void, ComputeError> reorder(ydoc::Doc& doc, ydoc::MapRef workbook,
                                          std::span<const cell::SheetId> new_order);

}  // namespace zem::core::store
