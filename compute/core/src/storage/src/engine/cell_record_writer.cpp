#include "compute/core/src/storage/src/engine/cell_record_writer.hpp"

#include <string>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"

namespace zem::core::store {

CellRecordWriter::SheetMaps& CellRecordWriter::maps_of(cell::SheetId sheet) {
  for (SheetMaps& m : sheets_) {
    if (m.sheet == sheet) return m;
  }
  SheetMaps m{sheet, {}, {}, {}, {}, {}, 0, 0};
  if (auto map = doc::sheet_map(txn_, roots_.sheets, doc::id_hex(sheet.value))) {
    m.cells = txn_.get(*map, doc::key::cells).map();
    m.grid = txn_.get(*map, doc::key::cell_grid).map();
    m.pos = txn_.get(*map, doc::key::cell_pos).map();
    m.rows = doc::row_order_array(txn_, *map);
    m.cols = doc::col_order_array(txn_, *map);
    if (m.rows) m.row_count = txn_.length(*m.rows);
    if (m.cols) m.col_count = txn_.length(*m.cols);
  }
  return sheets_.emplace_back(m);
}

void CellRecordWriter::extend_order(std::optional<ydoc::ArrayRef> order, std::uint32_t& length,
                                    const doc::GridIndex& grid, doc::LineAxis axis, std::uint32_t wanted) {
  if (!order || length >= wanted) return;
  std::vector<ydoc::Any> missing;
  for (std::uint32_t at = length; at < wanted; ++at) {
    auto line = axis == doc::LineAxis::Rows ? grid.row_id_at(at) : grid.col_id_at(at);
    if (line) missing.emplace_back(std::string(doc::id_hex(*line).view()));
  }
  length += std::uint32_t(missing.size());
  if (!missing.empty()) txn_.push(*order, std::move(missing));
}

void CellRecordWriter::write(doc::GridIndex& grid, cell::CellId cell, std::uint32_t row, std::uint32_t col,
                             const value::CellValue& value, std::optional<std::string_view> formula) {
  doc::assign_cell_id(grid, cell, row, col);
  SheetMaps& maps = maps_of(grid.sheet());
  extend_order(maps.cols, maps.col_count, grid, doc::LineAxis::Cols, col + 1);
  extend_order(maps.rows, maps.row_count, grid, doc::LineAxis::Rows, row + 1);
  auto row_id = grid.row_id_at(row);
  auto col_id = grid.col_id_at(col);
  if (!row_id || !col_id) return;
  const doc::IdHex cell_hex = doc::id_hex(cell.value);
  const CellKey key = make_cell_key(*row_id, *col_id);
  if (maps.cells) txn_.insert_map(*maps.cells, cell_hex, write_cell_entry(value, formula));
  if (maps.grid) txn_.set(*maps.grid, key.view(), std::string(cell_hex.view()));
  if (maps.pos) txn_.set(*maps.pos, cell_hex, std::string(key.view()));
}

}  // namespace zem::core::store
