#include "compute/core/src/mirror/src/snapshot.hpp"

#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::mirror {

namespace {

// Cells of a list the load owns are taken apart; shared ones are read.
template <class Cells>
std::expected<PreparedSheet, ComputeError> prepare_snapshot_sheet(const domain::SheetSnapshot& snapshot, Cells cells,
                                                                  const SheetIdentities& identities) {
  if (!identities.id) return std::unexpected(identities.id.error());
  return prepare_sheet(SheetHeader{*identities.id, snapshot.name, snapshot.rows, snapshot.cols}, std::move(cells),
                       [&](std::size_t i, const domain::CellData&) -> std::expected<CellId, ComputeError> {
                         if (const ComputeError* error = identities.error_at(i)) return std::unexpected(*error);
                         return identities.cells[i].id();
                       });
}

// The workbook parts taken from `parts`, and every sheet prepared by `prepare`.
template <class Prepare>
std::expected<DocMirror, ComputeError> build_mirror(domain::WorkbookSnapshot& parts,
                                                    std::span<const domain::SheetSnapshot> sheets,
                                                    const Prepare& prepare) {
  DocMirror mirror;
  std::size_t cells = 0;
  for (const domain::SheetSnapshot& sheet : sheets) cells += sheet.cells.size();
  if (cells != 0) mirror.reserve_cells(cells);
  mirror.reserve_sheets(sheets.size());
  for (domain::NamedRangeDef& def : parts.namedRanges) {
    NameScope scope = def.scope;
    std::string name = def.name;
    mirror_upsert_defined_name(mirror.names, scope, std::move(name), std::move(def));
  }
  mirror.tables.reserve(parts.tables.size());
  for (const domain::TableDef& def : parts.tables) mirror.tables.push_back(table_record_from_def(def));
  mirror.table_defs = std::move(parts.tables);
  mirror.pivot_defs = std::move(parts.pivotTables);
  mirror.data_table_regions = std::move(parts.dataTableRegions);
  // Sheets are built side by side on the worker pool, then installed in list
  // order, so the result and the first error are those of a load in order.
  auto prepared = parallel_map(sheets.size(), 1, prepare);
  mirror.begin_bulk_load();
  for (auto& sheet : prepared) {
    if (!sheet) return std::unexpected(sheet.error());
    auto installed = install_prepared_sheet(mirror, std::move(*sheet));
    if (!installed) return std::unexpected(installed.error());
  }
  mirror.finish_bulk_load();
  return mirror;
}

}  // namespace

std::expected<void, ComputeError> mirror_load_sheet(DocMirror& mirror, domain::SheetSnapshot snapshot) {
  const SnapshotIdentities identities = read_snapshot_identities(std::span(&snapshot, 1));
  auto prepared = prepare_snapshot_sheet(snapshot, std::move(snapshot.cells), identities.sheets.front());
  if (!prepared) return std::unexpected(prepared.error());
  return install_prepared_sheet(mirror, std::move(*prepared));
}

std::expected<DocMirror, ComputeError> build_doc_mirror(domain::WorkbookSnapshot snapshot) {
  const SnapshotIdentities identities = read_snapshot_identities(snapshot.sheets);
  return build_doc_mirror(std::move(snapshot), identities);
}

std::expected<DocMirror, ComputeError> build_doc_mirror(domain::WorkbookSnapshot snapshot,
                                                        const SnapshotIdentities& identities) {
  std::vector<domain::SheetSnapshot> sheets = std::move(snapshot.sheets);
  return build_mirror(snapshot, sheets, [&](std::size_t i) {
    return prepare_snapshot_sheet(sheets[i], std::move(sheets[i].cells), identities.sheets[i]);
  });
}

std::expected<DocMirror, ComputeError> build_doc_mirror_beside(std::span<const domain::SheetSnapshot> sheets,
                                                               domain::WorkbookSnapshot parts,
                                                               const SnapshotIdentities& identities) {
  return build_mirror(parts, sheets, [&](std::size_t i) {
    return prepare_snapshot_sheet(sheets[i], std::span<const domain::CellData>(sheets[i].cells),
                                  identities.sheets[i]);
  });
}

}  // namespace zem::core::mirror
