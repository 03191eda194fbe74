#pragma once

// One sheet of the mirror: its cell records, both position indexes, the dense
// value columns and the per-sheet sets.
//
// Storage: records live in one array of 32-byte entries addressed by a slot
// number; the identity index (kept by DocMirror, since a cell belongs to one
// sheet) and the position index hold only slot numbers. A record's value is
// kept once: while the record owns the dense slot at its position (the usual
// case) the value lives there, and only a value that differs from its slot
// (an array anchor, a cell without a dense column, a cell displaced from its
// position) is kept beside the record.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "compute/core/src/mirror/src/handle_table.hpp"
#include "compute/core/src/mirror/src/paged_column.hpp"

namespace zem::core::mirror {

using cell::CellId;
using cell::SheetId;
using value::CellValue;

using parser::IdentityFormula;

struct CellPosition {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// A cell record as callers hand it over.
struct MirrorCell {
  std::optional<IdentityFormula> identity_formula;
  CellValue value;
};

enum class Axis { Rows, Cols };

class SheetMirror {
 public:
  using Slot = std::uint32_t;

  SheetMirror(SheetId id, std::string name) : id(id), name(std::move(name)) {}
  SheetMirror(const SheetMirror&) = delete;
  SheetMirror& operator=(const SheetMirror&) = delete;

  SheetId id;
  std::string name;
  std::uint32_t used_rows = 0;
  std::uint32_t used_cols = 0;
  std::uint32_t row_extent = 0;
  std::uint32_t col_extent = 0;
  FlatSet<std::uint32_t> hidden_rows;
  FlatSet<std::uint32_t> hidden_cols;
  FlatSet<CellId> commented_cells;
  FlatMap<std::uint32_t, std::uint64_t> row_values;
  FlatMap<std::uint32_t, std::uint64_t> col_values;
  // Where the workbook's sheet table keeps this sheet.
  std::uint32_t registry_slot = 0;

  // --- records ---
  std::size_t cell_count() const { return records_.size() - free_slots_.size(); }
  Slot add_record(CellId id);
  // Discards the record and its index entries; its dense slot keeps its value.
  void drop_record(Slot slot);
  CellId id_of(Slot slot) const { return CellId(records_[slot].id_high, records_[slot].id_low); }
  bool is_live(Slot slot) const { return (records_[slot].flags & kLive) != 0; }

  const CellValue& value_of(Slot slot) const;
  // Whether no placed record reads apart from its dense slot (a value kept
  // beside it, or a formula while its value is not in the slot), so that a
  // slot can be read without looking for a record at its position.
  bool values_all_in_slots() const { return detached_records_ == 0; }
  // Replaces the record's value only; its dense slot stays as it is.
  void set_record_value(Slot slot, CellValue value);
  // The record's identity formula, null when it has none.
  const IdentityFormula* formula_of(Slot slot) const;
  void set_formula(Slot slot, std::optional<IdentityFormula> formula);

  // --- positions ---
  std::optional<CellPosition> position_of(Slot slot) const;
  std::optional<Slot> slot_at(std::uint32_t row, std::uint32_t col) const;
  // Gives the record a position and makes it the cell at that position; its
  // earlier position entry is withdrawn, and a cell displaced from the
  // position keeps its own position and value.
  void place(Slot slot, std::uint32_t row, std::uint32_t col);
  // Loading, into a new sheet: `count` records, slots 0 to count - 1, each
  // given its identity and position once (and whether its value is the one
  // in its dense slot), then indexed all at once; a later record at a
  // position displaces an earlier one, whose value then moves beside it.
  void open_records(std::size_t count);
  void set_placed_record(Slot slot, CellId id, std::uint32_t row, std::uint32_t col, bool value_in_slot);
  void index_placed_records();
  // Withdraws the record's position from both indexes.
  void unplace(Slot slot);
  // Removes the position's entry, whichever cell it names.
  void unindex_position(std::uint32_t row, std::uint32_t col);
  // Stores the value in the record and in its dense slot (growth rule); the
  // record must have a position.
  void write_own_value(Slot slot, CellValue value);

  // --- dense columns ---
  void reserve_columns(std::size_t count) { columns_.reserve(count); }
  bool has_dense_columns() const { return !columns_.empty(); }
  std::size_t dense_column_count() const { return columns_.size(); }
  const PagedColumn* column(std::uint32_t col) const {
    const auto* entry = columns_.find(col);
    return entry != nullptr ? &entry->value : nullptr;
  }
  // Growth rule for one slot: a new column gets max(used_rows, row + 1)
  // rows, a shorter one is lengthened to row + 1.
  PagedColumn& column_for_row(std::uint32_t col, std::uint32_t row);
  // A new column gets `length` rows, a shorter one is lengthened to it.
  PagedColumn& column_of_length(std::uint32_t col, std::uint64_t length);
  // Stores a value into a dense slot that no record of this write owns; a
  // record owning the slot keeps its value beside it.
  void store_slot(PagedColumn& column, std::uint32_t col, std::uint32_t row, CellValue value);
  // Empties the column's slots in rows [begin, end), within its length, the
  // way store_slot does; only slots holding a value are visited.
  void clear_slots(std::uint32_t col, std::uint64_t begin, std::uint64_t end);
  // Rebuilds every dense column from the positioned records, then lengthens
  // each to used_rows.
  void rebuild_columns();
  // Moves every cell that owns its position on lines `from` and after by
  // `count` lines (on, or back for a deletion whose band is already gone),
  // then rebuilds the dense columns: what placing each cell anew and
  // rebuild_columns would do, with each value copied out once.
  void move_lines(Axis axis, std::uint32_t from, std::uint32_t count, bool insert);

  // Loading: the column's values as they stand.
  void set_loaded_column(std::uint32_t col, PagedColumn values);

  // Heap bytes held by the dense columns (pages, page directories, column map).
  std::size_t dense_heap_bytes() const;

  void raise_extents(std::uint32_t row, std::uint32_t col);

  template <class Visit>
  void for_each_cell(Visit&& visit) const {
    for (Slot s = 0; s < records_.size(); ++s) {
      if (is_live(s)) visit(s);
    }
  }
  // Each dense column with its number, in no particular order.
  template <class Visit>
  void for_each_dense_column(Visit&& visit) const {
    for (const auto& entry : columns_) visit(entry.key, entry.value);
  }
  // Every slot that the position index names.
  std::vector<Slot> indexed_slots() const;

 private:
  static constexpr std::uint32_t kLive = 1;
  static constexpr std::uint32_t kPositioned = 2;
  // The record's value is the dense slot at its position.
  static constexpr std::uint32_t kInSlot = 4;

  struct Record {
    std::uint64_t id_low = 0;
    std::uint64_t id_high = 0;
    std::uint32_t row = 0;
    std::uint32_t col = 0;
    std::uint32_t formula = 0;  // 1 + index into formulas_, 0 for none
    std::uint32_t flags = 0;
  };

  // Every change of a record's flags, side value or formula goes through
  // `tracked`, which keeps the count of records that read apart from their slot.
  bool reads_apart_from_slot(Slot slot) const;
  template <class Change>
  void tracked(Slot slot, Change&& change);
  void set_flags(Slot slot, std::uint32_t flags);
  void store_formula(Slot slot, std::optional<IdentityFormula> formula);
  std::uint64_t position_hash(Slot slot) const;
  using PositionIndex = HandleTable<32>;
  const PositionIndex::Entry* find_position(std::uint32_t row, std::uint32_t col) const;
  static Slot slot_of(const PositionIndex::Entry* entry) { return Slot(PositionIndex::handle_of(*entry)); }
  // Moves the value out of the dense slot into the side entry.
  void detach(Slot slot);
  // The record's value is now the one in its dense slot.
  void attach_record_value(Slot slot);
  void set_side_value(Slot slot, CellValue value);
  // Each placed record's value by slot, read before positions change.
  std::vector<CellValue> placed_values() const;
  // The dense columns made anew from those values; owners then read their
  // slot and every other placed record its side value.
  void build_columns(std::vector<CellValue>& values);

  std::vector<Record> records_;
  std::size_t detached_records_ = 0;
  std::vector<Slot> free_slots_;
  PositionIndex positions_;
  FlatMap<std::uint32_t, PagedColumn> columns_;
  FlatMap<Slot, CellValue> side_values_;
  std::vector<IdentityFormula> formulas_;
  std::vector<std::uint32_t> free_formulas_;
};

}  // namespace zem::core::mirror
