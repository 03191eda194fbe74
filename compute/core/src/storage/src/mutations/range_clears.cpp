#include "compute/core/src/storage/src/mutations/range_clears.hpp"

#include <algorithm>
#include <optional>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/engine/batch_cell_writes.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"
#include "compute/core/src/storage/src/engine/own_writes.hpp"
#include "compute/core/src/storage/src/engine/write_path.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/sheet/sheet_loading.hpp"
#include "platform/base/src/try.hpp"

namespace zem::core::store {

namespace {

constexpr std::string_view kProperties = "properties";

}  // namespace

std::vector<PlacedCellId> cells_in_range(const EngineState& state, cell::SheetId sheet, const CellRange& range) {
  auto txn = state.document.doc->read();
  const SheetOrders texts = read_sheet_orders(txn, state.document.roots, sheet);
  const doc::GridIndex* index = grid_of(state.grid_indexes, sheet);
  const std::uint32_t rows = std::max<std::uint32_t>(index ? index->row_count() : 0, texts.rows.size());
  const std::uint32_t cols = std::max<std::uint32_t>(index ? index->col_count() : 0, texts.cols.size());
  std::vector<PlacedCellId> found;
  if (range.start_row >= rows || range.start_col >= cols) return found;
  const std::uint32_t last_row = std::min(range.end_row, rows - 1);
  const std::uint32_t last_col = std::min(range.end_col, cols - 1);
  auto line_text = [&](std::optional<doc::LineId> cached, const std::vector<std::string>& order, std::uint32_t at) {
    if (cached) return std::string(doc::id_hex(*cached).view());
    return at < order.size() ? order[at] : std::string();
  };
  for (std::uint32_t r = range.start_row; r <= last_row; ++r) {
    for (std::uint32_t c = range.start_col; c <= last_col; ++c) {
      std::optional<cell::CellId> id = index ? index->cell_at(r, c) : std::nullopt;
      if (!id) {
        const std::string row = line_text(index ? index->row_id_at(r) : std::nullopt, texts.rows, r);
        const std::string col = line_text(index ? index->col_id_at(c) : std::nullopt, texts.cols, c);
        if (!row.empty() && !col.empty()) id = grid_cell(txn, texts.cell_grid, row, col);
      }
      if (id) found.push_back({*id, r, c});
    }
  }
  return found;
}

std::expected<domain::RecalcResult, ComputeError> clear_range_by_position(EngineState& state, cell::SheetId sheet,
                                                                          const CellRange& range, bool keep_formats) {
  const std::vector<PlacedCellId> cells = cells_in_range(state, sheet, range);
  FlatMap<cell::CellId, value::CellValue> old_values(cells.size());
  for (const PlacedCellId& c : cells) {
    const value::CellValue* now = mirror::cell_value_by_id(state.mirror, c.id);
    old_values[c.id] = now ? *now : value::CellValue();
  }
  {
    OwnWrites own(state.observer_mute);
    auto txn = state.document.doc->write("user");
    const doc::IdHex sheet_hex = doc::id_hex(sheet.value);
    auto map = doc::sheet_map(txn, state.document.roots.sheets, sheet_hex);
    auto cell_grid = map ? txn.get(*map, doc::key::cell_grid).map() : std::nullopt;
    auto cells_map = map ? txn.get(*map, doc::key::cells).map() : std::nullopt;
    if (cell_grid && cells_map) {
      auto properties = keep_formats ? std::nullopt : txn.get(*map, kProperties).map();
      const LineKeys keys = row_col_id_keys(state.grid_indexes, sheet);
      for (const PlacedCellId& c : cells) {
        if (c.row >= keys.rows.size() || c.col >= keys.cols.size()) continue;
        const std::optional<cell::CellId> bound = grid_cell(txn, cell_grid, keys.rows[c.row], keys.cols[c.col]);
        if (!bound) continue;
        const doc::IdHex cell_hex = doc::id_hex(bound->value);
        txn.insert_map(*cells_map, cell_hex, write_cell_entry(value::CellValue(), std::nullopt));
        if (properties) txn.remove(*properties, cell_hex);
      }
    }
  }
  std::vector<CellWrite> writes;
  writes.reserve(cells.size());
  for (const PlacedCellId& c : cells) {
    mirror::mirror_write_cell(state.mirror, sheet, c.id, c.row, c.col, value::CellValue(), std::nullopt);
    writes.push_back({sheet, c.id, c.row, c.col, {}});
  }
  if (writes.empty()) return new_recalc_result();
  domain::RecalcResult result = ZEM_TRY(recalc_after_cell_writes(state, writes, true));
  fill_old_values(result, old_values);
  return result;
}

std::expected<domain::MutationResult, ComputeError> clear_range_returning_ids(EngineState& state, cell::SheetId sheet,
                                                                              const CellRange& range) {
  std::vector<cell::CellId> ids;
  std::vector<std::string> texts;
  for (const PlacedCellId& c : cells_in_range(state, sheet, range)) {
    ids.push_back(c.id);
    texts.emplace_back(doc::id_hex(c.id.value).view());
  }
  if (ids.empty()) return with_id_list_data(new_mutation_result(), texts);
  domain::RecalcResult recalc = ZEM_TRY(clear_cells_by_id(state, ids));
  complete_recalc_result(state, recalc);
  return with_id_list_data(mutation_result_from_recalc(std::move(recalc)), texts);
}

}  // namespace zem::core::store
