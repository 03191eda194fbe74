#include "compute/core/src/storage/src/structure/structural_change.hpp"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/mirror/src/structure.hpp"
#include "compute/core/src/storage/src/structure/feature_shift.hpp"
#include "compute/core/src/storage/src/structure/name_refresh.hpp"

namespace zem::core::store {

namespace {

using doc::LineAxis;

std::string hex_text(cell::u128 id) { return std::string(doc::id_hex(id).view()); }

std::optional<ydoc::ArrayRef> order_array(const ydoc::Txn& txn, ydoc::MapRef sheet, LineAxis axis) {
  return axis == LineAxis::Rows ? doc::row_order_array(txn, sheet) : doc::col_order_array(txn, sheet);
}

// The grid key parts of each removed cell, read before the index changes.
struct RemovedCellKey {
  std::string line;  // row identity text
  std::string cell;
  std::string other;  // column identity text
};

std::vector<RemovedCellKey> deleted_cell_keys(const doc::GridIndex& grid, LineAxis axis, std::uint32_t at,
                                              std::uint32_t count) {
  std::vector<RemovedCellKey> keys;
  const std::uint64_t end = std::uint64_t(at) + count;
  const std::size_t others = axis == LineAxis::Rows ? grid.col_count() : grid.row_count();
  for (std::uint32_t line = at; line < end; ++line)
    for (std::uint32_t other = 0; other < others; ++other) {
      const std::uint32_t row = axis == LineAxis::Rows ? line : other;
      const std::uint32_t col = axis == LineAxis::Rows ? other : line;
      std::optional<cell::CellId> cell = grid.cell_at(row, col);
      if (!cell) continue;
      keys.push_back({hex_text(*grid.row_id_at(row)), hex_text(cell->value), hex_text(*grid.col_id_at(col))});
    }
  return keys;
}

// Cells the mirror holds in the band without the grid index knowing them
// (registration may give empty referenced positions identities of its own)
// must leave with the band rather than be pulled onto the lines before it.
void add_mirror_cells_in_band(const mirror::DocMirror& mirror, cell::SheetId sheet_id, LineAxis axis,
                              std::uint32_t at, std::uint32_t count, std::vector<cell::CellId>& removed) {
  const mirror::SheetMirror* sheet = mirror.sheet(sheet_id);
  if (sheet == nullptr) return;
  FlatSet<cell::CellId> known(removed.size());
  for (cell::CellId id : removed) known.insert(id);
  for (mirror::SheetMirror::Slot slot : sheet->indexed_slots()) {
    const auto position = sheet->position_of(slot);
    const std::uint32_t line = axis == LineAxis::Rows ? position->row : position->col;
    if (line < at || line - at >= count) continue;
    const cell::CellId id = sheet->id_of(slot);
    if (!known.contains(id)) removed.push_back(id);
  }
}

std::expected<domain::StructureChange, ComputeError> insert_lines_into(EngineState& state, doc::GridIndex& grid,
                                                                      const std::string& sheet_hex, LineAxis axis,
                                                                      std::uint32_t at, std::uint32_t count) {
  // Every new line takes an identity: a count beyond any sheet would only exhaust memory.
  const std::uint32_t most = axis == LineAxis::Rows ? parser::sheet_rows : parser::sheet_cols;
  if (count > most) {
    return std::unexpected(ComputeError{ComputeError::Kind::InvalidInput,
                                        fmt::format("Cannot insert {} rows/cols: a sheet holds at most {}", count,
                                                    most)});
  }
  const std::uint32_t pos = std::min(at, axis == LineAxis::Rows ? grid.row_count() : grid.col_count());
  std::vector<doc::LineId> fresh = doc::insert_lines(grid, axis, at, count);
  {
    auto txn = state.document.doc->write("structure");
    if (auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, sheet_hex))
      if (auto order = order_array(txn, *sheet_map, axis); order && count != 0) {
        std::vector<ydoc::Any> texts;
        texts.reserve(count);
        for (doc::LineId id : fresh) texts.emplace_back(hex_text(id));
        txn.insert(*order, pos, std::move(texts));
      }
    txn.commit();
  }
  if (axis == LineAxis::Rows) return domain::InsertRows{at, count, std::move(fresh)};
  return domain::InsertCols{at, count, std::move(fresh)};
}

std::expected<domain::StructureChange, ComputeError> delete_lines_from(EngineState& state, doc::GridIndex& grid,
                                                                      const std::string& sheet_hex, LineAxis axis,
                                                                      std::uint32_t at, std::uint32_t count) {
  const std::uint32_t lines = axis == LineAxis::Rows ? grid.row_count() : grid.col_count();
  if (std::uint64_t(at) + count > lines) {
    return std::unexpected(ComputeError{ComputeError::Kind::InvalidInput,
                                        fmt::format("Cannot delete {} rows/cols from index {}: only {} exist", count,
                                                    at, lines)});
  }
  const std::vector<RemovedCellKey> keys = deleted_cell_keys(grid, axis, at, count);
  std::vector<cell::CellId> removed = doc::delete_lines(grid, axis, at, count);
  add_mirror_cells_in_band(state.mirror, grid.sheet(), axis, at, count, removed);
  {
    auto txn = state.document.doc->write("structure");
    if (auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, sheet_hex)) {
      if (auto order = order_array(txn, *sheet_map, axis)) (void)txn.remove(*order, at, count);
      if (auto cells = txn.get(*sheet_map, doc::key::cells).map())
        for (cell::CellId id : removed) txn.remove(*cells, hex_text(id.value));
      auto grid_map = txn.get(*sheet_map, doc::key::cell_grid).map();
      auto pos_map = txn.get(*sheet_map, doc::key::cell_pos).map();
      if (grid_map && pos_map)
        for (const RemovedCellKey& key : keys) {
          txn.remove(*grid_map, key.line + ":" + key.other);
          txn.remove(*pos_map, key.cell);
        }
    }
    txn.commit();
  }
  if (axis == LineAxis::Rows) return domain::DeleteRows{at, count, std::move(removed)};
  return domain::DeleteCols{at, count, std::move(removed)};
}

}  // namespace

std::expected<domain::RecalcResult, ComputeError> insert_delete_rows_cols(EngineState& state, MergeCache& merges,
                                                                          cell::SheetId sheet,
                                                                          const domain::StructureChange& change,
                                                                          const Reregistration& reregister) {
  auto found = state.grid_indexes.find(sheet);
  const std::string sheet_hex = hex_text(sheet.value);
  if (found == state.grid_indexes.end())
    return std::unexpected(ComputeError{ComputeError::Kind::SheetNotFound, sheet_hex});
  doc::GridIndex& grid = found->second;

  std::expected<domain::StructureChange, ComputeError> applied = std::visit(
      [&](const auto& c) -> std::expected<domain::StructureChange, ComputeError> {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, domain::InsertRows>)
          return insert_lines_into(state, grid, sheet_hex, LineAxis::Rows, c.at, c.count);
        else if constexpr (std::is_same_v<C, domain::InsertCols>)
          return insert_lines_into(state, grid, sheet_hex, LineAxis::Cols, c.at, c.count);
        else if constexpr (std::is_same_v<C, domain::DeleteRows>)
          return delete_lines_from(state, grid, sheet_hex, LineAxis::Rows, c.at, c.count);
        else if constexpr (std::is_same_v<C, domain::DeleteCols>)
          return delete_lines_from(state, grid, sheet_hex, LineAxis::Cols, c.at, c.count);
        else {
          // Re-binding touches neither the document nor the mirror.
          for (const domain::PositionUpdate& u : c.updates) {
            doc::remove_cell_id(grid, u.cell);
            doc::assign_cell_id(grid, u.cell, u.row, u.col);
          }
          return c;
        }
      },
      change);
  if (!applied) return std::unexpected(std::move(applied.error()));
  if (!std::holds_alternative<domain::RemapPositions>(*applied))
    mirror::mirror_apply_structure_change(state.mirror, sheet, *applied);

  shift_sheet_features(state, sheet, change);
  refresh_merge_cache(merges, *state.document.doc, state.document.roots.sheets, sheet);
  std::expected<domain::RecalcResult, ComputeError> recalculated = reregister();
  if (!recalculated) return recalculated;
  refresh_defined_names_after_structure(state);
  return recalculated;
}

}  // namespace zem::core::store
