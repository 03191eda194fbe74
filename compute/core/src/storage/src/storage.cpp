#include "compute/core/src/storage/src/storage.hpp"

#include "compute/core/src/storage/src/snapshot_writer.hpp"
#include "platform/base/src/try.hpp"
#include "compute/core/src/error/src/uuid_identity.hpp"

namespace zem::core::store {

std::expected<void, ComputeError> write_snapshot_to_doc(doc::DocHandles& handles,
                                                        std::span<const domain::SheetSnapshot> sheets) {
  auto txn = handles.doc->write();
  SnapshotWriter writer(txn, handles.roots);
  for (const domain::SheetSnapshot& sheet : sheets) {
    ZEM_TRY(writer.begin_sheet(sheet.id, sheet.name, sheet.rows, sheet.cols, sheet.cells.size()));
    for (const domain::CellData& cell : sheet.cells) {
      const std::optional<std::string_view> formula =
          cell.formula ? std::optional<std::string_view>(*cell.formula) : std::nullopt;
      ZEM_TRY(writer.write_cell(cell.cellId, cell.value, cell.row, cell.col, formula,
                                cell.identityFormula ? &*cell.identityFormula : nullptr));
    }
    writer.end_sheet();
  }
  writer.finish();
  return {};
}

doc::SharedIdentityGenerator identity_generator_for_snapshot(std::span<const domain::SheetSnapshot> sheets) {
  std::optional<doc::u128> largest;
  auto consider = [&](std::string_view text) {
    if (auto id = uuid_identity(text)) largest = std::max(largest.value_or(0), *id);
  };
  for (const domain::SheetSnapshot& sheet : sheets) {
    consider(sheet.id);
    for (const domain::CellData& cell : sheet.cells) consider(cell.cellId);
  }
  return std::make_shared<doc::IdentityGenerator>(0, doc::sequence_start_after(largest));
}

}  // namespace zem::core::store
