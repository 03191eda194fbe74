#include "compute/core/src/storage/src/render/cell_marks.hpp"

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/compute-wire/src/cell_flags.hpp"
#include "compute/core/src/storage/src/sheet/sparkline_store.hpp"

namespace zem::core::store {

CellMarks::CellMarks(const ydoc::Doc& doc, ydoc::MapRef sheets) : txn_(doc.read()), sheets_(sheets) {}

const CellMarks::SheetMaps& CellMarks::maps(cell::SheetId sheet) {
  auto found = maps_.find(sheet);
  if (found != maps_.end()) return found->second;
  SheetMaps maps{doc::sheet_sub_map(txn_, sheets_, doc::id_hex(sheet.value), doc::key::cells),
                 sheet_sparklines_map(txn_, sheets_, sheet)};
  return maps_.emplace(sheet, maps).first->second;
}

std::uint16_t CellMarks::flags(cell::SheetId sheet, std::optional<cell::CellId> cell, std::uint32_t row,
                               std::uint32_t col) {
  const SheetMaps& sheet_maps = maps(sheet);
  std::uint16_t out = 0;
  if (sheet_maps.sparklines && !txn_.get(*sheet_maps.sparklines, sparkline_index_key(row, col)).absent())
    out |= wire::cell_flag::kSparkline;
  if (cell && sheet_maps.cells) {
    if (auto entry = txn_.get(*sheet_maps.cells, doc::id_hex(cell->value)).map())
      if (txn_.get(*entry, "h").text()) out |= wire::cell_flag::kHyperlink;
  }
  return out;
}

}  // namespace zem::core::store
