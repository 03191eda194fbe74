#include "compute/core/src/mirror/src/snapshot.hpp"

#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::mirror {

namespace {

std::expected<PreparedSheet, ComputeError> prepare_snapshot_sheet(domain::SheetSnapshot snapshot,
                                                                  const SheetIdentities& identities) {
  if (!identities.id) return std::unexpected(identities.id.error());
  return prepare_sheet(SheetHeader{*identities.id, std::move(snapshot.name), snapshot.rows, snapshot.cols},
                       std::move(snapshot.cells),
                       [&](std::size_t i, const domain::CellData&) -> std::expected<CellId, ComputeError> {
                         if (const ComputeError* error = identities.error_at(i)) return std::unexpected(*error);
                         return identities.cells[i].id();
                       });
}

}  // namespace

std::expected<void, ComputeError> mirror_load_sheet(DocMirror& mirror, domain::SheetSnapshot snapshot) {
  const SnapshotIdentities identities = read_snapshot_identities(std::span(&snapshot, 1));
  auto prepared = prepare_snapshot_sheet(std::move(snapshot), identities.sheets.front());
  if (!prepared) return std::unexpected(prepared.error());
  return install_prepared_sheet(mirror, std::move(*prepared));
}

std::expected<DocMirror, ComputeError> build_doc_mirror(domain::WorkbookSnapshot snapshot) {
  const SnapshotIdentities identities = read_snapshot_identities(snapshot.sheets);
  return build_doc_mirror(std::move(snapshot), identities);
}

std::expected<DocMirror, ComputeError> build_doc_mirror(domain::WorkbookSnapshot snapshot,
                                                        const SnapshotIdentities& identities) {
  DocMirror mirror;
  std::size_t cells = 0;
  for (const domain::SheetSnapshot& sheet : snapshot.sheets) cells += sheet.cells.size();
  if (cells != 0) mirror.reserve_cells(cells);
  mirror.reserve_sheets(snapshot.sheets.size());
  for (domain::NamedRangeDef& def : snapshot.namedRanges) {
    NameScope scope = def.scope;
    std::string name = def.name;
    mirror_upsert_defined_name(mirror.names, scope, std::move(name), std::move(def));
  }
  mirror.tables.reserve(snapshot.tables.size());
  for (const domain::TableDef& def : snapshot.tables) mirror.tables.push_back(table_record_from_def(def));
  mirror.table_defs = std::move(snapshot.tables);
  mirror.pivot_defs = std::move(snapshot.pivotTables);
  mirror.data_table_regions = std::move(snapshot.dataTableRegions);
  // Sheets are built side by side on the worker pool, then installed in list
  // order, so the result and the first error are those of a load in order.
  auto prepared = parallel_map(snapshot.sheets.size(), 1, [&](std::size_t i) {
    return prepare_snapshot_sheet(std::move(snapshot.sheets[i]), identities.sheets[i]);
  });
  mirror.begin_bulk_load();
  for (auto& sheet : prepared) {
    if (!sheet) return std::unexpected(sheet.error());
    auto installed = install_prepared_sheet(mirror, std::move(*sheet));
    if (!installed) return std::unexpected(installed.error());
  }
  mirror.finish_bulk_load();
  return mirror;
}

}  // namespace zem::core::mirror
