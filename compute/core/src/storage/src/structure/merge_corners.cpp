#include "compute/core/src/storage/src/structure/merge_corners.hpp"

#include <limits>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/structure/feature_shift.hpp"

namespace zem::core::store {

namespace {

constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();
constexpr std::string_view kBackups = "mergeBackups";

bool in_band(std::uint32_t line, const Band& band) { return line >= band.at && line - band.at < band.count; }

std::string hex_text(cell::u128 id) { return std::string(doc::id_hex(id).view()); }

}  // namespace

std::vector<CutMerge> merges_cut_by(const EngineState& state, cell::SheetId sheet,
                                    const domain::StructureChange& change) {
  const std::optional<Band> band = band_of(change);
  if (!band || band->insert) return {};
  {
    // Placing merges reads the sheet's line orders: not for a sheet without any.
    const auto txn = state.document.doc->read();
    auto stored = sheet_merges_map(txn, state.document.roots.sheets, hex_text(sheet.value));
    if (!stored || txn.entries(*stored).empty()) return {};
  }
  std::vector<CutMerge> cut;
  for (const MergedRange& m :
       merges_in_range(*state.document.doc, state.document.roots.sheets, sheet, 0, 0, kLast, kLast)) {
    const std::uint32_t first = band->rows ? m.start_row : m.start_col;
    const std::uint32_t last = band->rows ? m.end_row : m.end_col;
    if (!in_band(first, *band) && !in_band(last, *band)) continue;
    std::optional<domain::SheetRange> moved =
        shift_rect(domain::SheetRange{m.start_row, m.start_col, m.end_row, m.end_col}, change);
    std::optional<MergeRect> rect;
    // A single cell is no merge.
    if (moved && (moved->startRow != moved->endRow || moved->startCol != moved->endCol))
      rect = MergeRect{moved->startRow, moved->startCol, moved->endRow, moved->endCol};
    cut.push_back({m.top_left_id, rect});
  }
  return cut;
}

void mend_cut_merges(EngineState& state, MergeCache& merges, cell::SheetId sheet, const std::vector<CutMerge>& cut) {
  if (cut.empty()) return;
  const doc::GridIndex& grid = state.grid_indexes.at(sheet);
  const std::string sheet_hex = hex_text(sheet.value);
  const ydoc::MapRef sheets = state.document.roots.sheets;
  {
    auto txn = state.document.doc->write("user");
    auto stored_merges = sheet_merges_map(txn, sheets, sheet_hex);
    auto sheet_map = doc::sheet_map(txn, sheets, sheet_hex);
    if (!stored_merges || !sheet_map) return;
    auto backups = txn.get(*sheet_map, kBackups).map();
    for (const CutMerge& m : cut) {
      std::optional<domain::StoredMerge> stored = read_stored_merge(txn, txn.get(*stored_merges, m.top_left_id));
      if (!stored) continue;
      txn.remove(*stored_merges, m.top_left_id);
      // The values the merge keeps for its covered cells move with it.
      std::vector<std::pair<std::string, ydoc::Any>> kept;
      if (auto held = backups ? txn.get(*backups, m.top_left_id).map() : std::nullopt) {
        for (auto& [cell, value] : txn.entries(*held))
          if (const ydoc::Any* plain = value.plain()) kept.emplace_back(cell, *plain);
        txn.remove(*backups, m.top_left_id);
      }
      if (!m.rect) continue;
      const MergeRect& r = *m.rect;
      stored->topLeftId = ensure_cell_id_at(txn, sheets, sheet_hex, hex_text(*grid.row_id_at(r.start_row)),
                                            hex_text(*grid.col_id_at(r.start_col)), *state.grid_identities);
      stored->bottomRightId = ensure_cell_id_at(txn, sheets, sheet_hex, hex_text(*grid.row_id_at(r.end_row)),
                                                hex_text(*grid.col_id_at(r.end_col)), *state.grid_identities);
      stored->sr = r.start_row, stored->sc = r.start_col, stored->er = r.end_row, stored->ec = r.end_col;
      txn.insert_map(*stored_merges, stored->topLeftId, write_stored_merge(*stored));
      if (!kept.empty()) txn.insert_map(*backups, stored->topLeftId, std::move(kept));
    }
    txn.commit();
  }
  refresh_merge_cache(merges, *state.document.doc, sheets, sheet);
}

}  // namespace zem::core::store
