#include "compute/core/src/storage/src/engine/foreign_cell_changes.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/engine/batch_cell_writes.hpp"
#include "compute/core/src/storage/src/engine/recalc_link.hpp"
#include "compute/core/src/storage/src/engine/write_path.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"
#include "compute/core/src/storage/src/sheet/sheet_loading.hpp"
#include "platform/base/src/try.hpp"

namespace zem::core::store {

namespace {

std::string prior_key(cell::SheetId sheet, cell::CellId cell) {
  return std::string(doc::id_hex(sheet.value).view()) + ":" + std::string(doc::id_hex(cell.value).view());
}

template <class T>
void append(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

std::optional<mirror::CellPosition> position_in_doc(const EngineState& state, cell::SheetId sheet,
                                                    cell::CellId cell) {
  auto txn = state.document.doc->read();
  const SheetOrders o = read_sheet_orders(txn, state.document.roots, sheet);
  if (!o.cell_pos) return std::nullopt;
  const ydoc::Value key_entry = txn.get(*o.cell_pos, doc::id_hex(cell.value));
  const std::string* key = key_entry.text();
  if (!key) return std::nullopt;
  auto parts = split_cell_key(*key);
  if (!parts) return std::nullopt;
  auto row = std::find(o.rows.begin(), o.rows.end(), parts->first);
  auto col = std::find(o.cols.begin(), o.cols.end(), parts->second);
  if (row == o.rows.end() || col == o.cols.end()) return std::nullopt;
  return mirror::CellPosition{std::uint32_t(row - o.rows.begin()), std::uint32_t(col - o.cols.begin())};
}

std::optional<mirror::CellPosition> find_position(const EngineState& state, cell::SheetId sheet, cell::CellId cell) {
  if (auto at = mirror::cell_position(state.mirror, cell)) return at;
  if (auto grid = state.grid_indexes.find(sheet); grid != state.grid_indexes.end()) {
    if (auto at = grid->second.position_of(cell)) return mirror::CellPosition{at->row, at->col};
  }
  return position_in_doc(state, sheet, cell);
}

// Whether the document binds another cell at the position now.
bool taken_by_other(const EngineState& state, cell::SheetId sheet, cell::CellId cell, mirror::CellPosition at) {
  auto txn = state.document.doc->read();
  const SheetOrders o = read_sheet_orders(txn, state.document.roots, sheet);
  if (at.row >= o.rows.size() || at.col >= o.cols.size()) return false;
  auto bound = grid_cell(txn, o.cell_grid, o.rows[at.row], o.cols[at.col]);
  return bound && *bound != cell;
}

void merge_into(domain::RecalcResult& into, domain::RecalcResult& from) {
  append(into.changedCells, from.changedCells);
  append(into.projectionChanges, from.projectionChanges);
  append(into.errors, from.errors);
  append(into.validationAnnotations, from.validationAnnotations);
  for (auto& [key, value] : from.oldValues) into.oldValues.insert_or_assign(key, std::move(value));
  domain::RecalcMetrics& a = into.metrics;
  const domain::RecalcMetrics& b = from.metrics;
  for (auto [x, y] : {std::pair{&a.cellsEvaluated, b.cellsEvaluated}, {&a.cellsSkippedClean, b.cellsSkippedClean},
                      {&a.cellsWithErrors, b.cellsWithErrors}, {&a.topoLevels, b.topoLevels},
                      {&a.totalDepEdges, b.totalDepEdges}, {&a.rangeScans, b.rangeScans},
                      {&a.rangeScanTotalCells, b.rangeScanTotalCells}, {&a.cacheHits, b.cacheHits},
                      {&a.cacheMisses, b.cacheMisses}, {&a.cacheRebuilds, b.cacheRebuilds},
                      {&a.cacheEvictions, b.cacheEvictions}, {&a.aggPrepassGroups, b.aggPrepassGroups},
                      {&a.aggPrepassCells, b.aggPrepassCells}, {&a.levelsParallel, b.levelsParallel},
                      {&a.levelsSequential, b.levelsSequential}, {&a.parallelBatchCells, b.parallelBatchCells},
                      {&a.hashmapInserts, b.hashmapInserts}, {&a.hashmapCapacityGrows, b.hashmapCapacityGrows},
                      {&a.projectionsRegistered, b.projectionsRegistered},
                      {&a.projectionsMaterialized, b.projectionsMaterialized},
                      {&a.projectionConflicts, b.projectionConflicts}})
    *x += y;
  a.maxDepsPerCell = std::max(a.maxDepsPerCell, b.maxDepsPerCell);
  a.rangeScanMaxCells = std::max(a.rangeScanMaxCells, b.rangeScanMaxCells);
  a.timedOut = a.timedOut || b.timedOut;
  a.hasCircularRefs = a.hasCircularRefs || b.hasCircularRefs;
  a.circularCellCount += b.circularCellCount;
}

}  // namespace

std::expected<domain::RecalcResult, ComputeError> apply_cell_changes(EngineState& state,
                                                                     std::span<const doc::CellChange> changes) {
  std::map<std::string, value::CellValue> prior;
  std::vector<CellWrite> written;
  // Error values, which no input text enters again: kept as the mirror holds them.
  std::vector<cell::CellId> kept;
  std::vector<std::pair<cell::SheetId, cell::CellId>> removed;
  for (const doc::CellChange& change : changes) {
    if (change.previous) prior.insert_or_assign(prior_key(change.sheet, change.cell), *change.previous);
    if (change.removed) {
      removed.emplace_back(change.sheet, change.cell);
      continue;
    }
    std::optional<CellEntry> stored = read_cell_entry(*state.document.doc, state.document.roots, change.sheet,
                                                      change.cell);
    if (!stored) continue;
    std::optional<mirror::CellPosition> at = find_position(state, change.sheet, change.cell);
    if (!at || taken_by_other(state, change.sheet, change.cell, *at)) continue;
    mirror::mirror_write_cell(state.mirror, change.sheet, change.cell, at->row, at->col, stored->value,
                              stored->identity_formula);
    if (auto grid = state.grid_indexes.find(change.sheet); grid != state.grid_indexes.end())
      doc::assign_cell_id(grid->second, change.cell, at->row, at->col);
    if (!stored->formula && stored->value.as_error()) {
      scheduler::unregister_formula(state.recalc, state.mirror, change.cell);
      kept.push_back(change.cell);
      continue;
    }
    written.push_back({change.sheet, change.cell, at->row, at->col,
                       stored->formula ? *stored->formula : value_input_text(stored->value)});
  }

  std::optional<domain::RecalcResult> result;
  auto combine = [&](domain::RecalcResult more) {
    if (result) {
      merge_into(*result, more);
    } else {
      result = std::move(more);
    }
  };
  if (!written.empty()) result = ZEM_TRY(recalc_after_cell_writes(state, written, false));
  if (!kept.empty()) combine(ZEM_TRY(recalc_dependents_of(state, kept)));
  if (!removed.empty()) {
    std::vector<cell::CellId> ids;
    for (const auto& [sheet, cell] : removed) ids.push_back(cell);
    domain::RecalcResult cleared = ZEM_TRY(forget_removed_cells(state, ids));
    for (const auto& [sheet, cell] : removed) {
      mirror::mirror_remove_cell(state.mirror, cell);
      if (auto grid = state.grid_indexes.find(sheet); grid != state.grid_indexes.end())
        doc::remove_cell_id(grid->second, cell);
    }
    combine(std::move(cleared));
  }
  if (!result) result = domain::RecalcResult{};
  for (auto& [key, value] : prior) result->oldValues.try_emplace(key, std::move(value));
  return std::move(*result);
}

}  // namespace zem::core::store
