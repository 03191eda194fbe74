#include "compute/core/src/storage/src/engine/sheet_lifecycle.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/sheets.hpp"
#include "compute/core/src/mirror/src/snapshot.hpp"
#include "compute/core/src/storage/src/engine/mutation_results.hpp"
#include "compute/core/src/storage/src/engine/own_writes.hpp"
#include "compute/core/src/storage/src/engine/recalc_link.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/sheet_loading.hpp"
#include "compute/core/src/storage/src/sheet/sheet_names.hpp"
#include "platform/base/src/try.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::store {

namespace {

constexpr double kNewRowHeight = 15.0;
constexpr double kNewColWidth = 8.375;
// Line identities of a created sheet, local to the sheet: rows first.
constexpr std::uint64_t kFirstRowLine = 1;
constexpr std::uint64_t kFirstColLine = kFirstRowLine + new_sheet_rows;

void write_new_sheet(doc::DocHandles& document, std::string_view sheet_hex, std::string_view name) {
  auto txn = document.doc->write("user");
  const ydoc::ArrayRef order = required_sheet_order(txn, document.roots.workbook);
  txn.push(order, {std::string(sheet_hex)});
  const ydoc::MapRef sheet = txn.insert_map(document.roots.sheets, sheet_hex);
  txn.insert_map(sheet, doc::key::meta,
                 {{std::string(doc::key::name), std::string(name)},
                  {std::string(meta_key::default_row_height), kNewRowHeight},
                  {std::string(meta_key::default_col_width), kNewColWidth}});
  doc::insert_numbered_ids(txn, txn.insert_array(sheet, doc::key::row_order), 0, kFirstRowLine, new_sheet_rows);
  doc::insert_numbered_ids(txn, txn.insert_array(sheet, doc::key::col_order), 0, kFirstColLine, new_sheet_cols);
  txn.insert_map(sheet, doc::key::cell_grid);
  txn.insert_map(sheet, doc::key::cell_pos);
  txn.insert_map(sheet, doc::key::cells);
  for (std::string_view key : doc::sheet_feature_map_keys) {
    // Merge backups are made by the first merge that needs them.
    if (key != "mergeBackups") txn.insert_map(sheet, key);
  }
}

std::int32_t position_in_order(const EngineState& state, cell::SheetId sheet) {
  const std::vector<cell::SheetId> order = read_sheet_order(*state.document.doc, state.document.roots.workbook);
  auto at = std::find(order.begin(), order.end(), sheet);
  return at == order.end() ? -1 : std::int32_t(at - order.begin());
}

std::optional<std::string> sheet_name_in_doc(const EngineState& state, cell::SheetId sheet) {
  auto meta = read_sheet_meta(*state.document.doc, state.document.roots.sheets, sheet);
  if (!meta) return std::nullopt;
  return meta->name;
}

// Withdraws, from every cell's list, the rectangles on the sheet; gives the
// cells that read them.
std::vector<cell::CellId> drop_range_reads_of_sheet(graph::DependencyGraph& graph, cell::SheetId sheet) {
  std::vector<std::pair<cell::CellId, graph::PrecedentList>> kept;
  for (const auto& entry : graph.precedents) {
    const graph::PrecedentList& list = entry.value;
    auto on_sheet = [&](const graph::Precedent& p) { return p.is_range() && p.sheet() == sheet; };
    if (std::none_of(list.begin(), list.end(), on_sheet)) continue;
    graph::PrecedentList rest;
    std::copy_if(list.begin(), list.end(), std::back_inserter(rest), [&](const auto& p) { return !on_sheet(p); });
    kept.emplace_back(entry.key, std::move(rest));
  }
  std::vector<cell::CellId> readers;
  for (auto& [cell, list] : kept) {
    graph.remove_precedents(cell);
    graph.set_precedents(cell, std::move(list), true);
    readers.push_back(cell);
  }
  return readers;
}

}  // namespace

std::expected<void, ComputeError> register_sheet_formulas(EngineState& state, domain::SheetSnapshot snapshot) {
  auto sheet_bytes = uuid::parse(snapshot.id);
  if (!sheet_bytes) return std::unexpected(ComputeError{ComputeError::Kind::UuidParse, sheet_bytes.error()});
  const cell::SheetId sheet(uuid::to_u128(*sheet_bytes));
  std::vector<FormulaRegistration> formulas;
  for (const domain::CellData& cell : snapshot.cells) {
    if (!cell.formula) continue;
    auto id = uuid::parse(cell.cellId);
    formulas.push_back({cell::CellId(id ? uuid::to_u128(*id) : 0), sheet, *cell.formula});
  }
  ZEM_TRY(mirror::mirror_load_sheet(state.mirror, std::move(snapshot)));
  register_formulas_bulk(state, formulas);
  return {};
}

std::expected<std::pair<std::string, domain::MutationResult>, ComputeError> create_sheet(EngineState& state,
                                                                                        std::string_view name) {
  const std::string sheet_name =
      name.empty() ? default_sheet_name(*state.document.doc, state.document.roots) : std::string(name);
  const cell::SheetId sheet(state.grid_identities->draw());
  const std::string sheet_hex(doc::id_hex(sheet.value).view());
  write_new_sheet(state.document, sheet_hex, sheet_name);

  const domain::SheetSnapshot snapshot{sheet_hex, sheet_name, new_sheet_rows, new_sheet_cols, {}};
  state.grid_indexes.insert_or_assign(
      sheet, load_grid_index(*state.document.doc, state.document.roots, sheet, snapshot, state.grid_identities));
  state.merges[sheet] = {};
  state.layouts.insert_or_assign(
      sheet, build_sheet_layout(*state.document.doc, state.document.roots, sheet, new_sheet_rows, new_sheet_cols));
  ZEM_TRY(register_sheet_formulas(state, snapshot));

  domain::MutationResult result = new_mutation_result();
  domain::SheetChange change;
  change.sheetId = sheet_hex;
  change.kind = domain::ChangeKind::Set;
  change.field = domain::SheetChangeField::sheet;
  change.name = sheet_name;
  change.index = position_in_order(state, sheet);
  result.sheetChanges.push_back(std::move(change));
  return std::pair{sheet_hex, std::move(result)};
}

std::expected<domain::RecalcResult, ComputeError> remove_sheet(EngineState& state, cell::SheetId sheet) {
  graph::DependencyGraph& graph = state.recalc.graph;
  FlatSet<cell::CellId> removed;
  if (const mirror::SheetMirror* held = state.mirror.sheet(sheet)) {
    held->for_each_cell([&](auto slot) { removed.insert(held->id_of(slot)); });
  }
  std::vector<cell::CellId> affected;
  FlatSet<cell::CellId> seen;
  for (cell::CellId cell : removed) {
    if (const graph::CellSet* dependents = graph.dependents_of(cell)) {
      for (cell::CellId d : *dependents) {
        if (!removed.contains(d) && seen.insert(d)) affected.push_back(d);
      }
    }
  }
  for (cell::CellId cell : removed) {
    graph.remove_cell_from_graph(cell);
    state.recalc.formulas.erase(cell);
    state.recalc.formula_texts.erase(cell);
    state.recalc.range_reads.erase(cell);
  }
  // Formulas that read rectangles of the sheet are evaluated again too, so
  // none keeps a value computed from the removed cells.
  for (cell::CellId reader : drop_range_reads_of_sheet(graph, sheet)) {
    if (seen.insert(reader)) affected.push_back(reader);
  }
  std::vector<graph::RangeKey> stale;
  for (const auto& entry : graph.range_dependents) {
    if (entry.key.sheet == sheet) stale.push_back(entry.key);
  }
  for (const graph::RangeKey& key : stale) graph.range_dependents.erase(key);
  graph.sheet_trees.erase(sheet);
  graph.sheets_with_ranges.erase(sheet);
  graph.range_count_by_sheet.erase(sheet);
  for (auto& [cell, reads] : state.recalc.range_reads) {
    std::erase_if(reads, [&](const graph::RangeKey& key) { return key.sheet == sheet; });
  }
  mirror::mirror_remove_sheet(state.mirror, sheet);
  if (affected.empty()) return new_recalc_result();
  return recalc_dependents_of(state, affected);
}

std::expected<domain::MutationResult, ComputeError> delete_sheet(EngineState& state, cell::SheetId sheet) {
  if (read_sheet_order(*state.document.doc, state.document.roots.workbook).size() < 2)
    return std::unexpected(ComputeError{ComputeError::Kind::Eval, "Cannot delete the last sheet"});
  std::optional<std::string> name = sheet_name_in_doc(state, sheet);
  const doc::IdHex sheet_hex = doc::id_hex(sheet.value);
  {
    OwnWrites own(state.observer_mute);
    auto txn = state.document.doc->write("user");
    txn.remove(state.document.roots.sheets, sheet_hex);
    const ydoc::ArrayRef order = required_sheet_order(txn, state.document.roots.workbook);
    for (std::uint32_t i = 0; i < txn.length(order); ++i) {
      const ydoc::Value text_entry = txn.get(order, i);
      const std::string* text = text_entry.text();
      if (text && *text == sheet_hex.view()) {
        (void)txn.remove(order, i, 1);
        break;
      }
    }
  }
  state.grid_indexes.erase(sheet);
  state.merges.erase(sheet);
  state.layouts.erase(sheet);
  domain::RecalcResult recalc = ZEM_TRY(remove_sheet(state, sheet));
  domain::MutationResult result = mutation_result_from_recalc(std::move(recalc));
  domain::SheetChange change;
  change.sheetId = std::string(sheet_hex.view());
  change.kind = domain::ChangeKind::Removed;
  change.field = domain::SheetChangeField::sheet;
  change.name = std::move(name);
  result.sheetChanges.push_back(std::move(change));
  return result;
}

}  // namespace zem::core::store
