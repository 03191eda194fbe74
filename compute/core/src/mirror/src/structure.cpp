#include "compute/core/src/mirror/src/structure.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace zem::core::mirror {

namespace {

struct Shift {
  std::uint32_t from = 0;
  std::uint32_t count = 0;
  bool insert = true;

  std::uint32_t apply(std::uint32_t index) const {
    if (insert) return std::uint32_t(std::min<std::uint64_t>(std::uint64_t(index) + count, UINT32_MAX));
    return index < count ? 0 : index - count;
  }
};

void shift_index_map(FlatMap<std::uint32_t, std::uint64_t>& map, Shift shift) {
  std::vector<std::pair<std::uint32_t, std::uint64_t>> moving;
  for (const auto& entry : map) {
    if (entry.key >= shift.from) moving.emplace_back(entry.key, entry.value);
  }
  for (const auto& [key, value] : moving) map.erase(key);
  for (const auto& [key, value] : moving) map[shift.apply(key)] = value;
}

void shift_index_set(FlatSet<std::uint32_t>& set, Shift shift) {
  std::vector<std::uint32_t> moving;
  for (std::uint32_t key : set) {
    if (key >= shift.from) moving.push_back(key);
  }
  for (std::uint32_t key : moving) set.erase(key);
  for (std::uint32_t key : moving) set.insert(shift.apply(key));
}

// Removes the keys of the deleted band [end - count, end), then pulls the
// keys from `end` on back by `count`.
void drop_deleted_band(FlatMap<std::uint32_t, std::uint64_t>& values, FlatSet<std::uint32_t>& hidden,
                       std::uint32_t end, std::uint32_t count) {
  std::uint32_t start = end - count;
  auto in_band = [&](std::uint32_t k) { return start <= k && k < end; };
  std::vector<std::uint32_t> dropped;
  for (const auto& entry : values) {
    if (in_band(entry.key)) dropped.push_back(entry.key);
  }
  for (std::uint32_t k : dropped) values.erase(k);
  dropped.clear();
  for (std::uint32_t k : hidden) {
    if (in_band(k)) dropped.push_back(k);
  }
  for (std::uint32_t k : dropped) hidden.erase(k);
  Shift pull{end, count, false};
  shift_index_map(values, pull);
  shift_index_set(hidden, pull);
}

struct AxisState {
  FlatMap<std::uint32_t, std::uint64_t>& values;
  FlatSet<std::uint32_t>& hidden;
  std::uint32_t& used;
  std::uint32_t& extent;
};

AxisState axis_state(SheetMirror& sheet, Axis axis) {
  if (axis == Axis::Rows) return {sheet.row_values, sheet.hidden_rows, sheet.used_rows, sheet.row_extent};
  return {sheet.col_values, sheet.hidden_cols, sheet.used_cols, sheet.col_extent};
}

void insert_band(SheetMirror& sheet, Axis axis, std::uint32_t at, std::uint32_t count) {
  Shift shift{at, count, true};
  AxisState state = axis_state(sheet, axis);
  shift_index_map(state.values, shift);
  shift_index_set(state.hidden, shift);
  state.used = shift.apply(state.used);
  state.extent = shift.apply(state.extent);
  sheet.move_lines(axis, at, count, true);
}

void delete_band(DocMirror& mirror, SheetMirror& sheet, Axis axis, std::uint32_t at, std::uint32_t count,
                 const std::vector<CellId>& deleted) {
  for (CellId id : deleted) {
    std::optional<CellRef> ref = mirror.find_cell(id);
    if (ref && ref->sheet == &sheet) mirror.drop_cell(*ref);
  }
  // The band's end in 32 bits, as the shifts see it.
  std::uint32_t end = std::uint32_t(at + count);
  AxisState state = axis_state(sheet, axis);
  drop_deleted_band(state.values, state.hidden, end, count);
  state.used = state.used < count ? 0 : state.used - count;
  state.extent = state.extent < count ? 0 : state.extent - count;
  sheet.move_lines(axis, end, count, false);
}

void remap_positions(DocMirror& mirror, SheetMirror& sheet, const std::vector<domain::PositionUpdate>& updates) {
  std::vector<std::pair<SheetMirror::Slot, CellPosition>> moving;
  for (const domain::PositionUpdate& u : updates) {
    std::optional<CellRef> ref = mirror.find_cell(u.cell);
    if (!ref || ref->sheet != &sheet) continue;
    sheet.unplace(ref->slot);
    moving.emplace_back(ref->slot, CellPosition{u.row, u.col});
  }
  for (const auto& [slot, at] : moving) sheet.place(slot, at.row, at.col);
}

}  // namespace

void mirror_apply_structure_change(DocMirror& mirror, SheetId sheet_id, const domain::StructureChange& change) {
  mirror.projections.clear();
  SheetMirror* sheet = mirror.sheet(sheet_id);
  if (sheet == nullptr) return;
  std::visit(
      [&](const auto& c) {
        using Change = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Change, domain::InsertRows>) {
          insert_band(*sheet, Axis::Rows, c.at, c.count);
        } else if constexpr (std::is_same_v<Change, domain::InsertCols>) {
          insert_band(*sheet, Axis::Cols, c.at, c.count);
        } else if constexpr (std::is_same_v<Change, domain::DeleteRows>) {
          delete_band(mirror, *sheet, Axis::Rows, c.at, c.count, c.deleted_cell_ids);
        } else if constexpr (std::is_same_v<Change, domain::DeleteCols>) {
          delete_band(mirror, *sheet, Axis::Cols, c.at, c.count, c.deleted_cell_ids);
        } else {
          remap_positions(mirror, *sheet, c.updates);
          sheet->rebuild_columns();
        }
      },
      change);
  mirror.forget_sheet_caches(sheet_id);
}

}  // namespace zem::core::mirror
