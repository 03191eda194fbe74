#include "compute/core/src/mirror/src/sheet_mirror.hpp"

#include <algorithm>

#include "platform/base/src/hash.hpp"

namespace zem::core::mirror {

namespace {

const CellValue kNull;

}  // namespace

std::uint64_t SheetMirror::position_hash(Slot slot) const {
  return hash_words({records_[slot].row, records_[slot].col});
}

const SheetMirror::PositionIndex::Entry* SheetMirror::find_position(std::uint32_t row, std::uint32_t col) const {
  return positions_.find(hash_words({row, col}), [&](std::uint64_t s) {
    return records_[s].row == row && records_[s].col == col;
  });
}

void SheetMirror::open_records(std::size_t count) {
  records_.resize(count);
  positions_.reserve(count, [this](std::uint64_t s) { return position_hash(Slot(s)); });
}

bool SheetMirror::reads_apart_from_slot(Slot slot) const {
  const Record& r = records_[slot];
  return (r.flags & (kLive | kPositioned | kInSlot)) == (kLive | kPositioned) &&
         (r.formula != 0 || side_values_.contains(slot));
}

template <class Change>
void SheetMirror::tracked(Slot slot, Change&& change) {
  bool before = reads_apart_from_slot(slot);
  change();
  detached_records_ += std::size_t(reads_apart_from_slot(slot)) - std::size_t(before);
}

void SheetMirror::set_flags(Slot slot, std::uint32_t flags) {
  tracked(slot, [&] { records_[slot].flags = flags; });
}

SheetMirror::Slot SheetMirror::add_record(CellId id) {
  Slot slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = Slot(records_.size());
    records_.emplace_back();
  }
  records_[slot] = Record{id.low(), id.high(), 0, 0, 0, 0};
  set_flags(slot, kLive);
  return slot;
}

void SheetMirror::drop_record(Slot slot) {
  unplace(slot);
  tracked(slot, [&] { side_values_.erase(slot); });
  set_formula(slot, std::nullopt);
  set_flags(slot, 0);
  free_slots_.push_back(slot);
}

const CellValue& SheetMirror::value_of(Slot slot) const {
  const Record& r = records_[slot];
  if (r.flags & kInSlot) return column(r.col)->at(r.row);
  const auto* side = side_values_.find(slot);
  return side != nullptr ? side->value : kNull;
}

void SheetMirror::set_side_value(Slot slot, CellValue value) {
  tracked(slot, [&] {
    records_[slot].flags &= ~kInSlot;
    if (value.is_null()) {
      side_values_.erase(slot);
    } else {
      side_values_[slot] = std::move(value);
    }
  });
}

void SheetMirror::set_record_value(Slot slot, CellValue value) { set_side_value(slot, std::move(value)); }

void SheetMirror::detach(Slot slot) {
  if (records_[slot].flags & kInSlot) set_side_value(slot, value_of(slot));
}

const IdentityFormula* SheetMirror::formula_of(Slot slot) const {
  std::uint32_t f = records_[slot].formula;
  return f == 0 ? nullptr : &formulas_[f - 1];
}

void SheetMirror::set_formula(Slot slot, std::optional<IdentityFormula> formula) {
  tracked(slot, [&] { store_formula(slot, std::move(formula)); });
}

void SheetMirror::store_formula(Slot slot, std::optional<IdentityFormula> formula) {
  std::uint32_t& f = records_[slot].formula;
  if (f != 0 && !formula) {
    formulas_[f - 1] = IdentityFormula{};
    free_formulas_.push_back(f - 1);
    f = 0;
  } else if (f != 0) {
    formulas_[f - 1] = std::move(*formula);
  } else if (formula) {
    if (free_formulas_.empty()) {
      formulas_.push_back(std::move(*formula));
      f = std::uint32_t(formulas_.size());
    } else {
      f = free_formulas_.back() + 1;
      free_formulas_.pop_back();
      formulas_[f - 1] = std::move(*formula);
    }
  }
}

std::optional<CellPosition> SheetMirror::position_of(Slot slot) const {
  const Record& r = records_[slot];
  if (!(r.flags & kPositioned)) return std::nullopt;
  return CellPosition{r.row, r.col};
}

std::optional<SheetMirror::Slot> SheetMirror::slot_at(std::uint32_t row, std::uint32_t col) const {
  const PositionIndex::Entry* at = find_position(row, col);
  if (at == nullptr) return std::nullopt;
  return slot_of(at);
}

void SheetMirror::set_placed_record(Slot slot, CellId id, std::uint32_t row, std::uint32_t col, bool value_in_slot) {
  records_[slot] = Record{id.low(), id.high(), row, col, 0, records_[slot].flags};
  set_flags(slot, kLive | kPositioned | (value_in_slot ? kInSlot : 0));
}

void SheetMirror::index_placed_records() {
  std::vector<PositionIndex::Pending> pending;
  pending.reserve(cell_count());
  for_each_cell([&](Slot s) {
    if (records_[s].flags & kPositioned) pending.push_back({position_hash(s), s});
  });
  positions_.insert_many(
      pending,
      [&](std::uint64_t a, std::uint64_t b) {
        return records_[a].row == records_[b].row && records_[a].col == records_[b].col;
      },
      [&](std::uint64_t present, std::uint64_t) { detach(Slot(present)); },
      [this](std::uint64_t s) { return position_hash(Slot(s)); });
}

void SheetMirror::place(Slot slot, std::uint32_t row, std::uint32_t col) {
  Record& r = records_[slot];
  if ((r.flags & kPositioned) && r.row == row && r.col == col) {
    const PositionIndex::Entry* at = find_position(row, col);
    if (at != nullptr && slot_of(at) == slot) return;
  }
  unplace(slot);
  const PositionIndex::Entry* at = find_position(row, col);
  r.row = row;
  r.col = col;
  set_flags(slot, r.flags | kPositioned);
  if (at != nullptr) {
    detach(slot_of(at));
    positions_.replace(at, slot);
    return;
  }
  positions_.insert(hash_words({row, col}), slot, [this](std::uint64_t s) { return position_hash(Slot(s)); });
}

void SheetMirror::unplace(Slot slot) {
  Record& r = records_[slot];
  if (!(r.flags & kPositioned)) return;
  detach(slot);
  const PositionIndex::Entry* at = find_position(r.row, r.col);
  if (at != nullptr && slot_of(at) == slot) positions_.erase(at, [this](std::uint64_t s) { return position_hash(Slot(s)); });
  set_flags(slot, r.flags & ~kPositioned);
}

void SheetMirror::unindex_position(std::uint32_t row, std::uint32_t col) {
  const PositionIndex::Entry* at = find_position(row, col);
  if (at == nullptr) return;
  detach(slot_of(at));
  positions_.erase(at, [this](std::uint64_t s) { return position_hash(Slot(s)); });
}

void SheetMirror::write_own_value(Slot slot, CellValue value) {
  Record& r = records_[slot];
  PagedColumn& column = column_for_row(r.col, r.row);
  const PositionIndex::Entry* owner = find_position(r.row, r.col);
  if (owner != nullptr && slot_of(owner) == slot) {
    column.set(r.row, std::move(value));
    tracked(slot, [&] {
      side_values_.erase(slot);
      r.flags |= kInSlot;
    });
  } else {
    store_slot(column, r.col, r.row, value);
    set_side_value(slot, std::move(value));
  }
}

PagedColumn& SheetMirror::column_for_row(std::uint32_t col, std::uint32_t row) {
  auto [entry, made] = columns_.try_emplace(col);
  const std::uint64_t needed = std::uint64_t(row) + 1;
  entry->value.lengthen(made ? std::max<std::uint64_t>(used_rows, needed) : needed);
  return entry->value;
}

PagedColumn& SheetMirror::column_of_length(std::uint32_t col, std::uint64_t length) {
  PagedColumn& column = columns_[col];
  column.lengthen(length);
  return column;
}

void SheetMirror::store_slot(PagedColumn& column, std::uint32_t col, std::uint32_t row, CellValue value) {
  // A record can own only a slot that holds its value; an empty slot owned by
  // an empty record needs no look-up before it is overwritten.
  if (!column.at(row).is_null() || !value.is_null()) {
    if (const PositionIndex::Entry* owner = find_position(row, col)) detach(slot_of(owner));
  }
  column.set(row, std::move(value));
}

void SheetMirror::clear_slots(std::uint32_t col, std::uint64_t begin, std::uint64_t end) {
  auto* entry = columns_.find(col);
  if (entry == nullptr) return;
  PagedColumn& column = entry->value;
  for (ColumnRuns runs(&column, begin, std::min(end, column.size())); auto run = runs.next();) {
    for (std::uint64_t i = 0; i < run->span().size(); ++i) {
      if (!run->span()[i].is_null()) store_slot(column, col, std::uint32_t(run->row + i), CellValue::null());
    }
  }
}

void SheetMirror::rebuild_columns() {
  std::vector<CellValue> values = placed_values();
  build_columns(values);
}

void SheetMirror::move_lines(Axis axis, std::uint32_t from, std::uint32_t count, bool insert) {
  std::vector<CellValue> values = placed_values();
  std::vector<PositionIndex::Pending> owners;
  owners.reserve(positions_.size());
  positions_.for_each([&](std::uint64_t s) {
    Record& r = records_[s];
    std::uint32_t& line = axis == Axis::Rows ? r.row : r.col;
    if (line >= from) {
      line = insert ? std::uint32_t(std::min<std::uint64_t>(std::uint64_t(line) + count, UINT32_MAX))
                    : (line < count ? 0 : line - count);
    }
    owners.push_back({0, s});
  });
  for (PositionIndex::Pending& p : owners) p.hash = position_hash(Slot(p.handle));
  positions_.clear();
  // A cell landing where another already moved keeps the later one, as placing would.
  positions_.insert_many(
      owners,
      [&](std::uint64_t a, std::uint64_t b) {
        return records_[a].row == records_[b].row && records_[a].col == records_[b].col;
      },
      [](std::uint64_t, std::uint64_t) {}, [this](std::uint64_t s) { return position_hash(Slot(s)); });
  build_columns(values);
}

std::vector<CellValue> SheetMirror::placed_values() const {
  std::vector<CellValue> values(records_.size());
  for (Slot s = 0; s < records_.size(); ++s) {
    if (is_live(s) && (records_[s].flags & kPositioned)) values[s] = value_of(s);
  }
  return values;
}

void SheetMirror::build_columns(std::vector<CellValue>& values) {
  columns_.clear();
  struct Rebuilt {
    PagedColumn::Builder pages;
    std::uint64_t length = 0;
  };
  FlatMap<std::uint32_t, Rebuilt> rebuilt;
  auto positioned = [&](Slot s) { return is_live(s) && (records_[s].flags & kPositioned); };
  // Each column's extent first, so that its block is reserved at once.
  for (Slot s = 0; s < records_.size(); ++s) {
    if (!positioned(s)) continue;
    std::uint64_t& length = rebuilt[records_[s].col].length;
    length = std::max(length, std::uint64_t(records_[s].row) + 1);
  }
  std::size_t budget = 2 * records_.size() / PagedColumn::kPageRows + 1;
  for (auto& entry : rebuilt) entry.value.pages.reserve(std::uint32_t(entry.value.length - 1), budget);
  auto owns = [&](Slot s) {
    const PositionIndex::Entry* owner = find_position(records_[s].row, records_[s].col);
    return owner != nullptr && slot_of(owner) == s;
  };
  // Cells that do not own their position first, so that the owner's value
  // is the one left in the slot.
  std::vector<bool> owner(records_.size(), false);
  for (int owners = 0; owners < 2; ++owners) {
    for (Slot s = 0; s < records_.size(); ++s) {
      if (!positioned(s)) continue;
      if (owners == 0) owner[s] = owns(s);
      if (owner[s] != (owners == 1)) continue;
      bool fresh = false;
      rebuilt.find(records_[s].col)->value.pages.slot(records_[s].row, fresh) = values[s];
    }
  }
  columns_.reserve(rebuilt.size());
  for (auto& entry : rebuilt) {
    columns_[entry.key] = std::move(entry.value.pages).finish(std::max<std::uint64_t>(entry.value.length, used_rows));
  }
  // Owners now read their slot; any other placed record keeps its value beside it.
  for (Slot s = 0; s < records_.size(); ++s) {
    if (!positioned(s)) continue;
    if (owner[s]) {
      if (!(records_[s].flags & kInSlot)) attach_record_value(s);
    } else if (records_[s].flags & kInSlot) {
      set_side_value(s, std::move(values[s]));
    }
  }
}

void SheetMirror::set_loaded_column(std::uint32_t col, PagedColumn values) { columns_[col] = std::move(values); }

std::size_t SheetMirror::dense_heap_bytes() const {
  std::size_t bytes = columns_.slot_count() * sizeof(*columns_.begin());
  for (const auto& entry : columns_) bytes += entry.value.heap_bytes();
  return bytes;
}

void SheetMirror::attach_record_value(Slot slot) {
  tracked(slot, [&] {
    side_values_.erase(slot);
    records_[slot].flags |= kInSlot;
  });
}

void SheetMirror::raise_extents(std::uint32_t row, std::uint32_t col) {
  std::uint32_t rows = row == UINT32_MAX ? row : row + 1;
  std::uint32_t cols = col == UINT32_MAX ? col : col + 1;
  used_rows = std::max(used_rows, rows);
  row_extent = std::max(row_extent, rows);
  used_cols = std::max(used_cols, cols);
  col_extent = std::max(col_extent, cols);
}

std::vector<SheetMirror::Slot> SheetMirror::indexed_slots() const {
  std::vector<Slot> slots;
  slots.reserve(positions_.size());
  positions_.for_each([&](std::uint64_t s) { slots.push_back(Slot(s)); });
  return slots;
}

}  // namespace zem::core::mirror
