#pragma once

// The document's skeleton: the "workbook" and "sheets" root maps, the entries a
// new document starts with, and the lookups that reach a sheet's maps. Every
// lookup runs inside the caller's transaction and treats an entry of another
// kind exactly like a missing one.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ydoc/src/doc.hpp"

namespace zem::doc {

namespace key {
inline constexpr std::string_view workbook = "workbook";
inline constexpr std::string_view sheets = "sheets";
inline constexpr std::string_view sheet_order = "sheetOrder";
inline constexpr std::string_view meta = "meta";
inline constexpr std::string_view name = "name";
inline constexpr std::string_view row_order = "rowOrder";
inline constexpr std::string_view col_order = "colOrder";
inline constexpr std::string_view cell_grid = "cellGrid";
inline constexpr std::string_view cell_pos = "cellPos";
inline constexpr std::string_view cells = "cells";
}  // namespace key

// The workbook's map entries after "sheetOrder", in the order they are written.
inline constexpr std::array<std::string_view, 9> workbook_map_keys = {
    "workbookSettings", "namedRanges", "tables", "slicers", "powerQuery",
    "scenarios", "documentProperties", "fileVersion", "fileSharing"};

// The per-sheet feature stores, created empty with every sheet, in this order.
inline constexpr std::array<std::string_view, 21> sheet_feature_map_keys = {
    "properties", "rowHeights", "colWidths", "schemas", "pivotTables", "merges", "mergeBackups",
    "hiddenRows", "hiddenCols", "rowFormats", "colFormats", "comments", "filters", "sparklines",
    "conditionalFormat", "bindings", "grouping", "sorting", "rangeSchemas", "floatingObjects",
    "floatingObjectGroups"};

struct DocRoots {
  ydoc::MapRef workbook;
  ydoc::MapRef sheets;
};

// A document with its two root handles.
struct DocHandles {
  std::unique_ptr<ydoc::Doc> doc;
  DocRoots roots;
};

// A new document (random client identifier) with both roots and the workbook's
// ten entries: "sheetOrder" as an empty array, then the nine empty maps.
DocHandles create_doc_schema();

// The roots of an existing document, created when missing.
DocRoots fetch_doc_roots(ydoc::Doc& doc);

std::optional<ydoc::MapRef> sheet_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex);
std::optional<ydoc::MapRef> sheet_sub_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex,
                                          std::string_view entry);
std::optional<ydoc::MapRef> sheet_cells_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex);
std::optional<ydoc::ArrayRef> row_order_array(const ydoc::Txn& txn, ydoc::MapRef sheet);
std::optional<ydoc::ArrayRef> col_order_array(const ydoc::Txn& txn, ydoc::MapRef sheet);
// The workbook's "sheetOrder" when it is a shared array.
std::optional<ydoc::ArrayRef> sheet_order_array(const ydoc::Txn& txn, ydoc::MapRef workbook);

// The text elements of an array in order; other elements are skipped. Serves
// read and write transactions alike.
std::vector<std::string> read_string_array(const ydoc::Txn& txn, ydoc::ArrayRef array);

// Inserts the hex forms of the identities first, first + 1, ... (count of
// them) into an order array as one run; the texts are made only when read or
// encoded, so a full-size sheet's order costs no memory per line.
void insert_numbered_ids(ydoc::WriteTxn& txn, ydoc::ArrayRef order, std::uint32_t index, std::uint64_t first,
                         std::uint32_t count);

}  // namespace zem::doc
