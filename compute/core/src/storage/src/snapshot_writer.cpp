#include "compute/core/src/storage/src/snapshot_writer.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"

namespace zem::core::store {

SnapshotWriter::SnapshotWriter(ydoc::WriteTxn& txn, const doc::DocRoots& roots)
    : txn_(txn), roots_(roots), sheet_order_(required_sheet_order(txn, roots.workbook)) {}

SheetLines SnapshotWriter::begin_sheet(cell::SheetId id, std::string_view name, std::uint32_t rows,
                                       std::uint32_t cols, std::size_t cells) {
  const doc::IdHex sheet_key = doc::id_hex(id.value);
  txn_.insert(sheet_order_, txn_.length(sheet_order_), {std::string(sheet_key.view())});
  sheet_ = txn_.insert_map(roots_.sheets, sheet_key);
  txn_.insert_map(sheet_, doc::key::meta, {{std::string(doc::key::name), std::string(name)}});

  auto write_order = [&](std::string_view key, std::uint32_t count) {
    const doc::LineRun run{next_line_id_, count};
    doc::insert_numbered_ids(txn_, txn_.insert_array(sheet_, key), 0, next_line_id_, count);
    next_line_id_ += count;
    return run;
  };
  lines_.rows = write_order(doc::key::row_order, rows);
  lines_.cols = write_order(doc::key::col_order, cols);
  cell_grid_ = txn_.insert_map(sheet_, doc::key::cell_grid);
  cell_pos_ = txn_.insert_map(sheet_, doc::key::cell_pos);
  cells_ = txn_.insert_map(sheet_, doc::key::cells);
  for (ydoc::MapRef map : {cell_grid_, cell_pos_, cells_}) txn_.reserve(map, cells);
  return lines_;
}

std::expected<void, ComputeError> SnapshotWriter::write_cell(cell::CellId cell_id, const value::CellValue& value,
                                                             std::uint32_t row, std::uint32_t col,
                                                             std::optional<std::string_view> formula,
                                                             const parser::IdentityFormula* identity_formula) {
  const doc::IdHex cell_hex = doc::id_hex(cell_id.value);
  const ydoc::MapKey cell_key = txn_.key(cell_hex.view());
  DocEntries entries = write_cell_entry(value, formula);
  if (identity_formula) {
    if (auto added = add_identity_formula_entries(entries, *identity_formula); !added)
      return std::unexpected(ComputeError{ComputeError::Kind::InternalPanic,
                                          fmt::format("cell serialization failed: {}", added.error())});
  }
  txn_.insert_map(cells_, cell_key, std::move(entries));
  if (row < lines_.rows.count && col < lines_.cols.count) {
    const CellKey position = make_cell_key(lines_.rows.first + row, lines_.cols.first + col);
    txn_.set(cell_grid_, position.view(), std::string(cell_hex.view()));
    txn_.set(cell_pos_, cell_key, std::string(position.view()));
  }
  return {};
}

void SnapshotWriter::end_sheet() {
  for (std::string_view feature : doc::sheet_feature_map_keys) txn_.insert_map(sheet_, feature);
}

void SnapshotWriter::finish() {
  for (std::string_view entry : doc::workbook_map_keys) txn_.insert_map(roots_.workbook, entry);
}

}  // namespace zem::core::store
