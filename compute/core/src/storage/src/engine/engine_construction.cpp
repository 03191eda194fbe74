#include "compute/core/src/storage/src/engine/engine_construction.hpp"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/mirror/src/snapshot.hpp"
#include "compute/core/src/storage/src/snapshot_writer.hpp"
#include "compute/core/src/storage/src/storage.hpp"
#include "platform/base/src/try.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::store {

namespace {

std::unexpected<ComputeError> scheduler_missing(std::string what) {
  return std::unexpected(ComputeError{
      ComputeError::Kind::Eval,
      fmt::format("{} cannot be loaded yet: formula registration and recalculation are not built", what)});
}

// What the scheduler would register or evaluate, named for the refusal.
std::optional<std::string> awaiting_scheduler(const domain::WorkbookSnapshot& snapshot) {
  for (const domain::SheetSnapshot& sheet : snapshot.sheets) {
    for (const domain::CellData& cell : sheet.cells) {
      if (cell.formula || cell.identityFormula) return fmt::format("the formula of cell {}", cell.cellId);
    }
  }
  if (!snapshot.namedRanges.empty()) return fmt::format("the defined name {}", snapshot.namedRanges.front().name);
  if (!snapshot.dataTableRegions.empty()) return std::string("a data-table region");
  return std::nullopt;
}

std::expected<doc::GridIndex, ComputeError> grid_index_for(const ydoc::ReadTxn& txn, const doc::DocRoots& roots,
                                                          const domain::SheetSnapshot& sheet,
                                                          const mirror::SheetIdentities& ids, doc::GridCells bound,
                                                          const doc::SharedIdentityGenerator& grid_identities) {
  if (!ids.id) return std::unexpected(ids.id.error());
  const cell::SheetId id = *ids.id;
  std::vector<std::string> rows;
  std::vector<std::string> cols;
  if (auto map = doc::sheet_map(txn, roots.sheets, doc::id_hex(id.value).view())) {
    if (auto order = doc::row_order_array(txn, *map)) rows = doc::read_string_array(txn, *order);
    if (auto order = doc::col_order_array(txn, *map)) cols = doc::read_string_array(txn, *order);
  }
  doc::GridIndex index = rows.empty() && cols.empty()
                             ? doc::new_grid_index(id, sheet.rows, sheet.cols, grid_identities)
                             : doc::grid_index_from_order(id, rows, cols, grid_identities);
  for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
    if (const ComputeError* error = ids.error_at(i)) return std::unexpected(*error);
    const domain::CellData& cell = sheet.cells[i];
    // Binding a cell grows the index up to its position: never beyond a sheet.
    if (cell.row >= parser::sheet_rows || cell.col >= parser::sheet_cols) {
      return std::unexpected(ComputeError{
          ComputeError::Kind::InvalidInput,
          fmt::format("cell {} at row {}, column {} lies outside the sheet ({} rows, {} columns)", cell.cellId,
                      cell.row, cell.col, parser::sheet_rows, parser::sheet_cols)});
    }
  }
  doc::adopt_cells(index, std::move(bound), ids.cells);
  return index;
}

}  // namespace

std::vector<doc::GridCells> bind_sheet_cells(const mirror::SnapshotIdentities& identities) {
  std::vector<doc::GridCells> bound(identities.sheets.size());
  parallel_for(bound.size(), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t s = begin; s < end; ++s) bound[s].assign_all(identities.sheets[s].cells);
  });
  return bound;
}

std::expected<GridIndexes, ComputeError> build_grid_indexes(const doc::DocHandles& document,
                                                            std::span<const domain::SheetSnapshot> sheets,
                                                            const mirror::SnapshotIdentities& identities,
                                                            std::vector<doc::GridCells> bound,
                                                            const doc::SharedIdentityGenerator& grid_identities) {
  GridIndexes indexes;
  const ydoc::ReadTxn txn = document.doc->read();
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    doc::GridIndex index = ZEM_TRY(
        grid_index_for(txn, document.roots, sheets[s], identities.sheets[s], std::move(bound[s]), grid_identities));
    const cell::SheetId id = index.sheet();
    indexes.insert_or_assign(id, std::move(index));
  }
  return indexes;
}

std::expected<domain::RecalcResult, ComputeError> load_formulas_and_recalc(
    mirror::DocMirror& mirror, domain::WorkbookSnapshot snapshot, const mirror::SnapshotIdentities& identities) {
  if (auto what = awaiting_scheduler(snapshot)) return scheduler_missing(std::move(*what));
  mirror = ZEM_TRY(mirror::build_doc_mirror(std::move(snapshot), identities));
  return domain::RecalcResult{};
}

doc::SharedIdentityGenerator document_identity_generator(const ydoc::Doc& document) {
  return std::make_shared<doc::IdentityGenerator>(cell::u128(document.client_id()) << 64, 1);
}

std::expected<BuiltEngine, ComputeError> build_engine_from_snapshot(domain::WorkbookSnapshot snapshot) {
  const mirror::SnapshotIdentities identities = mirror::read_snapshot_identities(snapshot.sheets);
  doc::DocHandles document = doc::create_doc_schema();
  // The grid indexes' cell tables need only the identities, so they are
  // built while the document is written.
  std::expected<void, ComputeError> written;
  std::vector<doc::GridCells> bound;
  run_side_by_side([&] { written = write_snapshot_to_doc(document, snapshot.sheets, identities); },
                   [&] { bound = bind_sheet_cells(identities); });
  if (!written) return std::unexpected(std::move(written.error()));
  doc::SharedIdentityGenerator grid_identities = identity_generator_for_snapshot(identities);
  GridIndexes grid_indexes =
      ZEM_TRY(build_grid_indexes(document, snapshot.sheets, identities, std::move(bound), grid_identities));
  doc::SharedIdentityGenerator document_identities = document_identity_generator(*document.doc);
  mirror::DocMirror mirror;
  domain::RecalcResult first_recalc = ZEM_TRY(load_formulas_and_recalc(mirror, std::move(snapshot), identities));
  return BuiltEngine{EngineState{std::move(document), std::move(mirror), std::move(grid_indexes),
                                 std::move(grid_identities), std::move(document_identities)},
                     std::move(first_recalc)};
}

}  // namespace zem::core::store
