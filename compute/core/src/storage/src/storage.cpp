#include "compute/core/src/storage/src/storage.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/src/storage/src/snapshot_writer.hpp"
#include "platform/base/src/try.hpp"

namespace zem::core::store {

std::expected<std::vector<SheetLines>, ComputeError> write_snapshot_to_doc(
    doc::DocHandles& handles, std::span<const domain::SheetSnapshot> sheets) {
  return write_snapshot_to_doc(handles, sheets, mirror::read_snapshot_identities(sheets));
}

std::expected<std::vector<SheetLines>, ComputeError> write_snapshot_to_doc(
    doc::DocHandles& handles, std::span<const domain::SheetSnapshot> sheets,
    const mirror::SnapshotIdentities& identities) {
  auto txn = handles.doc->write();
  SnapshotWriter writer(txn, handles.roots);
  std::vector<SheetLines> lines;
  lines.reserve(sheets.size());
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const domain::SheetSnapshot& sheet = sheets[s];
    const mirror::SheetIdentities& ids = identities.sheets[s];
    if (!ids.id) return std::unexpected(ids.id.error());
    if (sheet.rows > parser::sheet_rows || sheet.cols > parser::sheet_cols)
      return std::unexpected(ComputeError{
          ComputeError::Kind::InvalidInput,
          fmt::format("sheet {} declares {} rows and {} columns (at most {} and {})", sheet.id, sheet.rows,
                      sheet.cols, parser::sheet_rows, parser::sheet_cols)});
    lines.push_back(writer.begin_sheet(*ids.id, sheet.name, sheet.rows, sheet.cols, sheet.cells.size()));
    for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
      const domain::CellData& cell = sheet.cells[i];
      if (const ComputeError* error = ids.error_at(i)) return std::unexpected(*error);
      const std::optional<std::string_view> formula =
          cell.formula ? std::optional<std::string_view>(*cell.formula) : std::nullopt;
      ZEM_TRY(writer.write_cell(ids.cells[i].id(), cell.value, cell.row, cell.col, formula,
                                cell.identityFormula ? &*cell.identityFormula : nullptr));
    }
    writer.end_sheet();
  }
  writer.finish();
  return lines;
}

doc::SharedIdentityGenerator identity_generator_for_snapshot(const mirror::SnapshotIdentities& identities) {
  return std::make_shared<doc::IdentityGenerator>(0, doc::sequence_start_after(identities.largest));
}

}  // namespace zem::core::store
