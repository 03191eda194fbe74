#pragma once

// A sheet's "merges" map: each merged range under its top-left cell's id, as
// a map ("sr", "sc", "er", "ec", "tl", "br", "ord") or as the JSON text that
// import writes. Positions are recomputed from the corner cells' identities,
// so a merge moves with its cells. Values a merge covers are kept in
// "mergeBackups" under the same key.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "domain-types/src/doc_map.hpp"
#include "domain-types/src/sheet_storage_records.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

struct MergedRange {
  std::string top_left_id;
  std::string bottom_right_id;
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
  std::uint32_t height() const { return end_row - start_row + 1; }
  std::uint32_t width() const { return end_col - start_col + 1; }
  friend bool operator==(const MergedRange&, const MergedRange&) = default;
};

struct MergeRect {
  std::uint32_t start_row = 0;
  std::uint32_t start_col = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_col = 0;
  friend bool operator==(const MergeRect&, const MergeRect&) = default;
};

// One merge as the engine caches it; both rectangles are equal after a refresh.
struct MergeCacheEntry {
  std::string top_left_id;
  MergeRect rect;
  MergeRect stored_rect;
  friend bool operator==(const MergeCacheEntry&, const MergeCacheEntry&) = default;
};
using MergeCache = std::unordered_map<cell::SheetId, std::vector<MergeCacheEntry>>;

std::optional<ydoc::MapRef> sheet_merges_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex);

// The entries of the map form, "ord" only when the merge has one.
domain::DocEntries write_stored_merge(const domain::StoredMerge& merge);
// Either stored form; none for another kind, a missing position number or bad text.
std::optional<domain::StoredMerge> read_stored_merge(const ydoc::Txn& txn, const ydoc::Value& entry);

// The entry at the positions its corner cells hold now; none when it does not
// read or a corner has no position. Serves read and write transactions.
std::optional<MergedRange> decode_stored_merge(const ydoc::Txn& txn, const ydoc::Value& entry, ydoc::MapRef sheets,
                                               std::string_view sheet_hex);

// The merges that meet the rectangle (both ends included), in map order.
std::vector<MergedRange> merges_in_range(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                         std::uint32_t start_row, std::uint32_t start_col, std::uint32_t end_row,
                                         std::uint32_t end_col);

// Merges the rectangle and backs up the values it covers. None (nothing
// written) for a single cell, an inverted rectangle, a corner beyond the
// sheet's lines or an overlap with another merge. Else (top-left, bottom-right).
std::expected<std::optional<std::pair<std::string, std::string>>, ComputeError> merge_range_cells(
    ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
    std::uint32_t end_row, std::uint32_t end_col, doc::IdentityGenerator& generator);

// The id of the cell at (row id, column id), made with an empty "cells" entry
// when missing. On a sheet that does not exist a fresh id is returned unstored.
std::string ensure_cell_id_at(ydoc::WriteTxn& txn, ydoc::MapRef sheets, std::string_view sheet_hex,
                              std::string_view row_hex, std::string_view col_hex, doc::IdentityGenerator& generator);

// The sheet's merges at their stored positions: ascending "ord", those
// without after the rest, ties in map order.
std::vector<domain::StoredMerge> read_sheet_merges(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);
// The cache's list for the sheet in that order, each rectangle where its
// corner cells are now (the stored positions when they have none).
void refresh_merge_cache(MergeCache& cache, const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet);

}  // namespace zem::core::store
