#pragma once

// The engine's in-memory copy of what formula evaluation reads about a
// workbook. Owned by the engine state and touched only on the engine thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/compute-graph/src/projection_index.hpp"
#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"
#include "compute/core/src/mirror/src/handle_table.hpp"
#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/mirror/src/sheet_mirror.hpp"
#include "compute/core/src/mirror/src/table_record.hpp"

namespace zem::core::mirror {

struct ColumnKey {
  SheetId sheet;
  std::uint32_t col = 0;
  friend bool operator==(const ColumnKey&, const ColumnKey&) = default;
};

}  // namespace zem::core::mirror

template <>
struct zem::FlatHash<zem::core::mirror::ColumnKey> {
  std::size_t operator()(const zem::core::mirror::ColumnKey& k) const noexcept {
    return hash_words({k.sheet.low(), k.sheet.high(), k.col});
  }
};

namespace zem::core::mirror {

// Built and read by the dense aggregation; the mirror only drops entries.
struct ColumnValueCache {
  std::vector<double> values;
  std::vector<std::pair<std::uint32_t, value::CellErrorKind>> errors;  // ordered by row
  std::uint32_t first_row = 0;
};

struct ColumnMaskCache {
  std::vector<std::uint64_t> words;
  std::size_t bit_length = 0;
};

// The rectangle a dynamic array spills onto.
using SpillProjection = graph::Projection;

struct CellRef {
  SheetMirror* sheet = nullptr;
  SheetMirror::Slot slot = 0;
};

class DocMirror {
 public:
  DocMirror() = default;
  DocMirror(DocMirror&&) = default;
  DocMirror& operator=(DocMirror&&) = default;

  std::vector<TableRecord> tables;
  std::vector<domain::TableDef> table_defs;
  std::vector<domain::PivotTableDef> pivot_defs;
  std::vector<domain::DataTableRegionDef> data_table_regions;
  FlatMap<std::string, SheetId> sheet_ids_by_key;
  MirrorNames names;
  FlatMap<ColumnKey, ColumnValueCache> column_value_cache;
  FlatMap<ColumnKey, ColumnMaskCache> column_mask_cache;
  // Both the anchor map and the per-sheet lists ordered by corner.
  graph::ProjectionIndex projections;
  FlatMap<ColumnKey, std::uint64_t> column_versions;
  FlatSet<CellId> single_cell_array_anchors;

  // --- sheets ---
  SheetMirror* sheet(SheetId id) {
    auto* entry = sheet_index_.find(id);
    return entry != nullptr ? sheet_table_[entry->value].get() : nullptr;
  }
  const SheetMirror* sheet(SheetId id) const { return const_cast<DocMirror*>(this)->sheet(id); }
  std::size_t sheet_count() const { return sheet_index_.size(); }
  void reserve_sheets(std::size_t count);
  // Whether one more sheet can be stored; the sheet table is addressed in 24 bits.
  bool has_room_for_sheet(SheetId id) const;
  void reserve_cells(std::size_t count);
  // Stores the sheet, replacing one with the same identity, and indexes its
  // cells; a cell that another sheet held leaves that sheet.
  SheetMirror& install_sheet(std::unique_ptr<SheetMirror> sheet);
  // Between these two, installed sheets are indexed all at once at the end:
  // one pass over the identity index instead of one per sheet. Cell look-ups
  // do not see their cells until then.
  void begin_bulk_load();
  void finish_bulk_load();
  // Takes the sheet out with its cells' index entries; null when unknown.
  std::unique_ptr<SheetMirror> take_sheet(SheetId id);
  template <class Visit>
  void for_each_sheet(Visit&& visit) const {
    for (const auto& entry : sheet_index_) visit(*sheet_table_[entry.value]);
  }

  // --- cells (`cell_sheets` and each sheet's `cells`) ---
  std::optional<CellRef> find_cell(CellId id) const;
  // The cell's record in `sheet`, made empty when the sheet has none; a
  // record of the cell in another sheet is withdrawn first.
  CellRef record_for_write(SheetMirror& sheet, CellId id);
  void drop_cell(CellRef cell);

  // Removes the (sheet, column) entries of both column caches.
  void forget_column_caches(SheetId sheet, std::uint32_t col);
  void forget_sheet_caches(SheetId sheet);

  // --- reads of the evaluator's grid lookups, in its order ---
  std::uint64_t column_version(SheetId sheet, std::uint32_t col) const;
  std::optional<std::uint32_t> used_rows(SheetId sheet) const;
  std::optional<std::uint32_t> used_cols(SheetId sheet) const;
  bool lacks_dense_columns(SheetId sheet) const;
  // Null when the sheet or the column has none; read it with `at` or
  // `ColumnRuns` (paged_column.hpp).
  const PagedColumn* dense_column(SheetId sheet, std::uint32_t col) const;
  std::optional<CellId> cell_id_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const;
  std::optional<SheetId> sheet_of_cell(CellId id) const;
  std::optional<SheetId> sheet_id_by_name(std::string_view name) const;
  const CellValue& value_at(SheetId sheet, std::uint32_t row, std::uint32_t col) const;
  std::optional<CellPosition> position_of(SheetId sheet, CellId id) const;

 private:
  // A cell's handle: the sheet's table slot above its record slot.
  using CellIndex = HandleTable<8>;
  using CellHandle = std::uint64_t;
  std::uint64_t handle_hash(CellHandle h) const;
  const CellIndex::Entry* find_handle(CellId id) const;
  // Indexes the sheets' cells in the order given; a later record of an
  // identity replaces an earlier one.
  void index_cells(std::span<const std::uint32_t> sheet_slots);
  void unindex_cells(std::uint32_t sheet_slot);

  bool bulk_loading_ = false;
  std::vector<std::uint32_t> unindexed_sheets_;
  std::vector<std::unique_ptr<SheetMirror>> sheet_table_;
  std::vector<std::uint32_t> free_sheet_slots_;
  FlatMap<SheetId, std::uint32_t> sheet_index_;
  CellIndex cell_index_;
};

}  // namespace zem::core::mirror
