#include "compute/core/src/storage/src/engine/engine_construction.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/mirror/src/snapshot.hpp"
#include "compute/core/src/storage/src/engine/doc_snapshot.hpp"
#include "compute/core/src/storage/src/engine/formula_loading.hpp"
#include "compute/core/src/storage/src/snapshot_writer.hpp"
#include "compute/core/src/storage/src/storage.hpp"
#include "platform/base/src/try.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::store {

namespace {

std::unexpected<ComputeError> doc_state_refused(DocSyncError::Kind kind, std::string message) {
  return std::unexpected(ComputeError{ComputeError::Kind::Eval,
                                      "from_doc_state: " + display(DocSyncError{kind, std::move(message)})});
}

}  // namespace

std::vector<doc::GridCells> bind_sheet_cells(const mirror::SnapshotIdentities& identities) {
  std::vector<doc::GridCells> bound(identities.sheets.size());
  parallel_for(bound.size(), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t s = begin; s < end; ++s) bound[s].assign_all(identities.sheets[s].cells);
  });
  return bound;
}

std::expected<void, ComputeError> check_grid_bindings(std::span<const domain::SheetSnapshot> sheets,
                                                      const mirror::SnapshotIdentities& identities) {
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const mirror::SheetIdentities& ids = identities.sheets[s];
    if (!ids.id) return std::unexpected(ids.id.error());
    for (std::size_t i = 0; i < ids.cells.size(); ++i) {
      if (const ComputeError* error = ids.error_at(i)) return std::unexpected(*error);
      // Binding a cell grows the index up to its position: never beyond a sheet.
      const doc::CellPosition at = ids.cells[i].at;
      if (at.row >= parser::sheet_rows || at.col >= parser::sheet_cols) {
        return std::unexpected(ComputeError{
            ComputeError::Kind::InvalidInput,
            fmt::format("cell {} at row {}, column {} lies outside the sheet ({} rows, {} columns)",
                        sheets[s].cells[i].cellId, at.row, at.col, parser::sheet_rows, parser::sheet_cols)});
      }
    }
  }
  return {};
}

GridIndexes build_grid_indexes(std::span<const SheetLines> lines, const mirror::SnapshotIdentities& identities,
                               std::vector<doc::GridCells> bound,
                               const doc::SharedIdentityGenerator& grid_identities) {
  GridIndexes indexes;
  for (std::size_t s = 0; s < lines.size(); ++s) {
    const mirror::SheetIdentities& ids = identities.sheets[s];
    const cell::SheetId id = *ids.id;
    doc::GridIndex index = doc::grid_index_from_runs(id, lines[s].rows, lines[s].cols, grid_identities);
    doc::adopt_cells(index, std::move(bound[s]), ids.cells);
    indexes.insert_or_assign(id, std::move(index));
  }
  return indexes;
}

std::expected<domain::RecalcResult, ComputeError> load_formulas_and_recalc(
    scheduler::RecalcState& recalc, mirror::DocMirror& mirror, std::span<const domain::SheetSnapshot> sheets,
    domain::WorkbookSnapshot parts, const mirror::SnapshotIdentities& identities) {
  recalc.settings = {parts.iterativeCalc, parts.maxIterations, parts.maxChange};
  for (std::size_t s = 0; s < identities.sheets.size(); ++s) {
    if (const auto& id = identities.sheets[s].id) recalc.sheet_order.try_emplace(*id).first->value = s;
  }
  mirror = ZEM_TRY(mirror::build_doc_mirror_beside(sheets, std::move(parts), identities));
  std::vector<FormulaItem> items = collect_formula_items(sheets, identities, mirror);
  std::vector<scheduler::CellId> not_computed = set_aside_overlong_formulas(items, mirror);
  register_formula_items(recalc, mirror, std::move(items));
  register_mirror_defined_names(recalc, mirror);
  std::ranges::copy(unparsed_formula_cells(recalc), std::back_inserter(not_computed));
  std::vector<domain::ChangedCell> unparsed = changed_cells_as_held(mirror, not_computed);
  domain::RecalcResult result = recalculate_all_formulas(recalc, mirror);
  result.changedCells.insert(result.changedCells.begin(), std::make_move_iterator(unparsed.begin()),
                             std::make_move_iterator(unparsed.end()));
  return result;
}

GridIndexes grid_indexes_from_doc(const ydoc::Txn& txn, const doc::DocRoots& roots,
                                  std::span<const domain::SheetSnapshot> sheets,
                                  const mirror::SnapshotIdentities& identities,
                                  const doc::SharedIdentityGenerator& grid_identities) {
  GridIndexes indexes;
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const mirror::SheetIdentities& ids = identities.sheets[s];
    const cell::SheetId id = *ids.id;
    std::vector<std::string> rows, cols;
    if (const auto map = doc::sheet_map(txn, roots.sheets, doc::id_hex(id.value))) {
      if (const auto order = doc::row_order_array(txn, *map)) rows = doc::read_string_array(txn, *order);
      if (const auto order = doc::col_order_array(txn, *map)) cols = doc::read_string_array(txn, *order);
    }
    doc::GridIndex index = rows.empty() && cols.empty()
                               ? doc::new_grid_index(id, sheets[s].rows, sheets[s].cols, grid_identities)
                               : doc::grid_index_from_order(id, rows, cols, grid_identities);
    for (std::size_t i = 0; i < ids.cells.size(); ++i) {
      doc::assign_cell_id(index, ids.cells[i].id(), ids.cells[i].at.row, ids.cells[i].at.col);
    }
    indexes.insert_or_assign(id, std::move(index));
  }
  return indexes;
}

doc::SharedIdentityGenerator document_identity_generator(const ydoc::Doc& document) {
  return std::make_shared<doc::IdentityGenerator>(cell::u128(document.client_id()) << 64, 1);
}

std::expected<BuiltEngine, ComputeError> build_engine_from_snapshot(domain::WorkbookSnapshot snapshot) {
  const std::vector<domain::SheetSnapshot> sheets = std::move(snapshot.sheets);
  const mirror::SnapshotIdentities identities = mirror::read_snapshot_identities(sheets);
  doc::DocHandles document = doc::create_doc_schema();
  // The document, the grid indexes' cell tables and the mirror are each
  // built from the sheets and their identities, which none of them changes,
  // so all three are built side by side; their errors are then reported in
  // the order of a build one after the other.
  std::expected<std::vector<SheetLines>, ComputeError> written;
  std::vector<doc::GridCells> bound;
  mirror::DocMirror mirror;
  // Registration draws cells for referenced empty positions from the same
  // source as every later row, column and cell.
  doc::SharedIdentityGenerator grid_identities = identity_generator_for_snapshot(identities);
  scheduler::RecalcState recalc;
  recalc.cell_ids = grid_identities;
  std::expected<domain::RecalcResult, ComputeError> first_recalc;
  run_side_by_side([&] { written = write_snapshot_to_doc(document, sheets, identities); },
                   [&] {
                     run_side_by_side([&] { bound = bind_sheet_cells(identities); },
                                      [&] {
                                        first_recalc = load_formulas_and_recalc(recalc, mirror, sheets,
                                                                                std::move(snapshot), identities);
                                      });
                   });
  if (!written) return std::unexpected(std::move(written.error()));
  ZEM_TRY(check_grid_bindings(sheets, identities));
  if (!first_recalc) return std::unexpected(std::move(first_recalc.error()));
  GridIndexes grid_indexes = build_grid_indexes(*written, identities, std::move(bound), grid_identities);
  doc::SharedIdentityGenerator document_identities = document_identity_generator(*document.doc);
  return BuiltEngine{EngineState{std::move(document), std::move(mirror), std::move(grid_indexes),
                                 std::move(grid_identities), std::move(document_identities), std::move(recalc)},
                     std::move(*first_recalc)};
}

std::expected<BuiltEngine, ComputeError> build_engine_from_doc_state(std::span<const std::uint8_t> state) {
  auto update = ydoc::decode_update(state);
  if (!update) return doc_state_refused(DocSyncError::Kind::DecodeUpdate, std::move(update.error()));
  auto document = std::make_unique<ydoc::Doc>();
  {
    ydoc::WriteTxn txn = document->write();
    if (auto applied = txn.apply(std::move(*update)); !applied) {
      return doc_state_refused(DocSyncError::Kind::ApplyUpdate, std::move(applied.error()));
    }
  }
  const doc::DocRoots roots = doc::fetch_doc_roots(*document);
  domain::WorkbookSnapshot snapshot = workbook_snapshot_from_doc(*document, roots);
  const std::vector<domain::SheetSnapshot> sheets = std::move(snapshot.sheets);
  const mirror::SnapshotIdentities identities = mirror::read_snapshot_identities(sheets);
  ZEM_TRY(check_grid_bindings(sheets, identities));
  // One counter under the document's client serves the grid, the document
  // and the scheduler alike.
  doc::SharedIdentityGenerator identities_of_engine = document_identity_generator(*document);
  scheduler::RecalcState recalc;
  recalc.cell_ids = identities_of_engine;
  mirror::DocMirror mirror;
  domain::RecalcResult first_recalc =
      ZEM_TRY(load_formulas_and_recalc(recalc, mirror, sheets, std::move(snapshot), identities));
  GridIndexes grid_indexes = grid_indexes_from_doc(document->read(), roots, sheets, identities, identities_of_engine);
  return BuiltEngine{EngineState{doc::DocHandles{std::move(document), roots}, std::move(mirror),
                                 std::move(grid_indexes), identities_of_engine, identities_of_engine,
                                 std::move(recalc)},
                     std::move(first_recalc)};
}

}  // namespace zem::core::store
