#include "compute/core/src/mirror/src/snapshot.hpp"

#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::mirror {

namespace {

std::expected<cell::u128, ComputeError> read_uuid(std::string_view text) {
  auto bytes = uuid::parse(text);
  if (!bytes) return std::unexpected(ComputeError{ComputeError::Kind::UuidParse, std::move(bytes.error())});
  return uuid::to_u128(*bytes);
}

}  // namespace

std::expected<void, ComputeError> mirror_load_sheet(DocMirror& mirror, domain::SheetSnapshot snapshot) {
  auto sheet_id = read_uuid(snapshot.id);
  if (!sheet_id) return std::unexpected(sheet_id.error());
  SheetLoad load{SheetId(*sheet_id), std::move(snapshot.name), snapshot.rows, snapshot.cols, {}};
  load.cells.reserve(snapshot.cells.size());
  for (domain::CellData& cell : snapshot.cells) {
    auto cell_id = read_uuid(cell.cellId);
    if (!cell_id) return std::unexpected(cell_id.error());
    load.cells.push_back(CellLoad{CellId(*cell_id), cell.row, cell.col, std::move(cell.value),
                                  std::move(cell.identityFormula), cell.formula.has_value(),
                                  std::move(cell.arrayRef)});
  }
  return load_sheet(mirror, std::move(load));
}

std::expected<DocMirror, ComputeError> build_doc_mirror(domain::WorkbookSnapshot snapshot) {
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
  mirror.begin_bulk_load();
  for (domain::SheetSnapshot& sheet : snapshot.sheets) {
    auto loaded = mirror_load_sheet(mirror, std::move(sheet));
    if (!loaded) return std::unexpected(loaded.error());
  }
  mirror.finish_bulk_load();
  return mirror;
}

}  // namespace zem::core::mirror
