#include "compute/core/src/storage/src/features/viewport_refresh.hpp"

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::core::store {

std::vector<domain::ChangedCell> viewport_cell_records(const mirror::DocMirror& mirror,
                                                       std::span<const ViewportRegistration> registrations,
                                                       cell::SheetId sheet) {
  std::vector<domain::ChangedCell> records;
  const std::string sheet_hex(doc::id_hex(sheet.value).view());
  for (const ViewportRegistration& viewport : registrations) {
    if (viewport.sheet != sheet || viewport.end_row < viewport.start_row || viewport.end_col < viewport.start_col) {
      continue;
    }
    const std::uint64_t rows = std::uint64_t(viewport.end_row) - viewport.start_row + 1;
    const std::uint64_t cols = std::uint64_t(viewport.end_col) - viewport.start_col + 1;
    records.reserve(records.size() + rows * cols);
    for (std::uint64_t row = viewport.start_row; row <= viewport.end_row; ++row) {
      for (std::uint64_t col = viewport.start_col; col <= viewport.end_col; ++col) {
        domain::ChangedCell& record = records.emplace_back();
        record.sheetId = sheet_hex;
        record.row = std::uint32_t(row);
        record.col = std::uint32_t(col);
        if (const value::CellValue* value = mirror::cell_value_at(mirror, sheet, record.row, record.col)) {
          record.value = *value;
        }
        if (auto id = mirror.cell_id_at(sheet, record.row, record.col)) record.cellId = doc::id_hex(id->value).view();
      }
    }
  }
  return records;
}

void merge_changed_cells(std::vector<domain::ChangedCell>& cells, std::vector<domain::ChangedCell> more) {
  if (more.empty()) return;
  if (cells.empty()) {
    cells = std::move(more);
    return;
  }
  // The sheet is part of the key: a cell reported on one sheet says nothing
  // of the cell at the same position on another.
  auto key = [](const domain::ChangedCell& c) {
    std::string text = c.sheetId;
    const std::uint64_t position = std::uint64_t(c.row) << 32 | c.col;
    text.append(reinterpret_cast<const char*>(&position), sizeof position);
    return text;
  };
  FlatSet<std::string> reported;
  reported.reserve(cells.size());
  for (const domain::ChangedCell& c : cells) reported.insert(key(c));
  for (domain::ChangedCell& c : more) {
    if (!reported.contains(key(c))) cells.push_back(std::move(c));
  }
}

}  // namespace zem::core::store
