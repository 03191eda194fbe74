#include "compute/core/src/storage/src/features/merge_store.hpp"

#include <algorithm>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/cells/editing_reads.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/infra/doc_numbers.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"
#include "domain-types/src/sheet_storage_records_json.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::core::store {
namespace {

constexpr std::string_view kMerges = "merges";
constexpr std::string_view kBackups = "mergeBackups";

std::optional<domain::StoredMerge> read_merge_map(const ydoc::Txn& txn, ydoc::MapRef map) {
  auto sr = read_count(txn, map, "sr");
  auto sc = read_count(txn, map, "sc");
  auto er = read_count(txn, map, "er");
  auto ec = read_count(txn, map, "ec");
  if (!sr || !sc || !er || !ec) return std::nullopt;
  domain::StoredMerge merge;
  merge.topLeftId = read_map_string(txn, map, "tl").value_or("");
  merge.bottomRightId = read_map_string(txn, map, "br").value_or("");
  merge.ord = read_count(txn, map, "ord");
  merge.sr = *sr;
  merge.sc = *sc;
  merge.er = *er;
  merge.ec = *ec;
  return merge;
}

// A line's first position by identity text; views into the order it indexes.
using LinePositions = FlatMap<std::string_view, std::uint32_t>;

LinePositions index_lines(const std::vector<std::string>& lines) {
  LinePositions positions;
  positions.reserve(lines.size());
  for (std::uint32_t i = 0; i < lines.size(); ++i) {
    auto [entry, inserted] = positions.try_emplace(lines[i]);
    if (inserted) entry->value = i;
  }
  return positions;
}

// A sheet's line orders, read and indexed once for every merge a query decodes.
struct SheetLines {
  std::optional<ydoc::MapRef> cell_pos;
  std::vector<std::string> rows;
  std::vector<std::string> cols;
  LinePositions row_positions;
  LinePositions col_positions;

  SheetLines(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex) {
    auto sheet = doc::sheet_map(txn, sheets, sheet_hex);
    if (!sheet) return;
    cell_pos = txn.get(*sheet, doc::key::cell_pos).map();
    if (auto order = doc::row_order_array(txn, *sheet)) rows = doc::read_string_array(txn, *order);
    if (auto order = doc::col_order_array(txn, *sheet)) cols = doc::read_string_array(txn, *order);
    row_positions = index_lines(rows);
    col_positions = index_lines(cols);
  }
  SheetLines(const SheetLines&) = delete;
  SheetLines& operator=(const SheetLines&) = delete;

  static std::optional<std::uint32_t> index_in(const LinePositions& positions, std::string_view id) {
    const auto* entry = positions.find(id);
    if (!entry) return std::nullopt;
    return entry->value;
  }

  std::optional<std::pair<std::uint32_t, std::uint32_t>> position_of(const ydoc::Txn& txn,
                                                                     std::string_view cell_id) const {
    if (!cell_pos) return std::nullopt;
    auto key = read_map_string(txn, *cell_pos, cell_id);
    if (!key) return std::nullopt;
    auto parts = split_cell_key(*key);
    if (!parts) return std::nullopt;
    auto row = index_in(row_positions, parts->first);
    auto col = index_in(col_positions, parts->second);
    if (!row || !col) return std::nullopt;
    return std::pair{*row, *col};
  }

  std::optional<MergedRange> place(const ydoc::Txn& txn, const domain::StoredMerge& merge) const {
    auto top_left = position_of(txn, merge.topLeftId);
    auto bottom_right = position_of(txn, merge.bottomRightId);
    if (!top_left || !bottom_right) return std::nullopt;
    return MergedRange{merge.topLeftId, merge.bottomRightId, top_left->first, top_left->second,
                       bottom_right->first, bottom_right->second};
  }
};

bool intersects(const MergedRange& merge, std::uint32_t start_row, std::uint32_t start_col, std::uint32_t end_row,
                std::uint32_t end_col) {
  return merge.start_row <= end_row && merge.start_col <= end_col && merge.end_row >= start_row &&
         merge.end_col >= start_col;
}

std::vector<MergedRange> decode_all(const ydoc::Txn& txn, ydoc::MapRef merges, const SheetLines& lines) {
  std::vector<MergedRange> out;
  for (const auto& [key, entry] : txn.entries(merges)) {
    auto merge = read_stored_merge(txn, entry);
    if (!merge) continue;
    if (auto placed = lines.place(txn, *merge)) out.push_back(std::move(*placed));
  }
  return out;
}

// Sets "v" of every covered cell but the top-left to null, keeping the plain
// values it held; only "v" changes.
std::vector<std::pair<std::string, ydoc::Any>> clear_covered_values(ydoc::WriteTxn& txn, ydoc::MapRef sheet,
                                                                    const SheetLines& lines, std::uint32_t start_row,
                                                                    std::uint32_t start_col, std::uint32_t end_row,
                                                                    std::uint32_t end_col) {
  std::vector<std::pair<std::string, ydoc::Any>> backups;
  auto cells = txn.get(sheet, doc::key::cells).map();
  auto cell_grid = txn.get(sheet, doc::key::cell_grid).map();
  if (!cells || !cell_grid) return backups;
  for (std::uint32_t r = start_row; r <= end_row; ++r) {
    for (std::uint32_t c = start_col; c <= end_col; ++c) {
      if (r == start_row && c == start_col) continue;
      auto cell_id = read_map_string(txn, *cell_grid, lines.rows[r] + ':' + lines.cols[c]);
      if (!cell_id) continue;
      auto entry = txn.get(*cells, *cell_id).map();
      if (!entry) continue;
      const ydoc::Value value = txn.get(*entry, "v");
      if (const ydoc::Any* plain = value.plain(); plain && !std::holds_alternative<ydoc::Null>(plain->value)) backups.emplace_back(*cell_id, *plain);
      txn.set(*entry, "v", ydoc::Null{});
    }
  }
  return backups;
}

}  // namespace

std::optional<ydoc::MapRef> sheet_merges_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex) {
  return doc::sheet_sub_map(txn, sheets, sheet_hex, kMerges);
}

domain::DocEntries write_stored_merge(const domain::StoredMerge& merge) {
  domain::DocEntries entries{{"sr", double(merge.sr)}, {"sc", double(merge.sc)}, {"er", double(merge.er)},
                             {"ec", double(merge.ec)}, {"tl", merge.topLeftId}, {"br", merge.bottomRightId}};
  if (merge.ord) entries.emplace_back("ord", double(*merge.ord));
  return entries;
}

std::optional<domain::StoredMerge> read_stored_merge(const ydoc::Txn& txn, const ydoc::Value& entry) {
  if (const std::string* text = entry.text()) {
    auto merge = domain::stored_merge_from_str(*text);
    if (!merge) return std::nullopt;
    return std::move(*merge);
  }
  if (auto map = entry.map()) return read_merge_map(txn, *map);
  return std::nullopt;
}

std::optional<MergedRange> decode_stored_merge(const ydoc::Txn& txn, const ydoc::Value& entry, ydoc::MapRef sheets,
                                               std::string_view sheet_hex) {
  auto merge = read_stored_merge(txn, entry);
  if (!merge) return std::nullopt;
  return SheetLines(txn, sheets, sheet_hex).place(txn, *merge);
}

std::vector<MergedRange> merges_in_range(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                         std::uint32_t start_row, std::uint32_t start_col, std::uint32_t end_row,
                                         std::uint32_t end_col) {
  const auto txn = doc.read();
  const doc::IdHex sheet_hex = doc::id_hex(sheet.value);
  auto merges = sheet_merges_map(txn, sheets, sheet_hex);
  if (!merges) return {};
  std::vector<MergedRange> found = decode_all(txn, *merges, SheetLines(txn, sheets, sheet_hex));
  std::erase_if(found, [&](const MergedRange& m) { return !intersects(m, start_row, start_col, end_row, end_col); });
  return found;
}

std::expected<std::optional<std::pair<std::string, std::string>>, ComputeError> merge_range_cells(
    ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
    std::uint32_t end_row, std::uint32_t end_col, doc::IdentityGenerator& generator) {
  if (end_row < start_row || end_col < start_col || (end_row == start_row && end_col == start_col))
    return std::nullopt;
  auto txn = doc.write("user");
  const doc::IdHex sheet_hex = doc::id_hex(sheet.value);
  auto merges = sheet_merges_map(txn, sheets, sheet_hex);
  if (!merges) return std::unexpected(ComputeError{ComputeError::Kind::SheetNotFound, std::string(sheet_hex.view())});
  const SheetLines lines(txn, sheets, sheet_hex);
  for (const MergedRange& existing : decode_all(txn, *merges, lines))
    if (intersects(existing, start_row, start_col, end_row, end_col)) return std::nullopt;
  if (end_row >= lines.rows.size() || end_col >= lines.cols.size()) return std::nullopt;
  std::string top_left =
      ensure_cell_id_at(txn, sheets, sheet_hex, lines.rows[start_row], lines.cols[start_col], generator);
  std::string bottom_right =
      ensure_cell_id_at(txn, sheets, sheet_hex, lines.rows[end_row], lines.cols[end_col], generator);
  domain::StoredMerge stored{top_left, bottom_right, std::nullopt, start_row, start_col, end_row, end_col};
  txn.insert_map(*merges, top_left, write_stored_merge(stored));
  const ydoc::MapRef sheet_map = *doc::sheet_map(txn, sheets, sheet_hex);
  auto backups = clear_covered_values(txn, sheet_map, lines, start_row, start_col, end_row, end_col);
  if (!backups.empty()) {
    auto backup_root = txn.get(sheet_map, kBackups).map();
    if (!backup_root) backup_root = txn.insert_map(sheet_map, kBackups);
    txn.insert_map(*backup_root, top_left, std::move(backups));
  }
  return std::pair{std::move(top_left), std::move(bottom_right)};
}

std::string ensure_cell_id_at(ydoc::WriteTxn& txn, ydoc::MapRef sheets, std::string_view sheet_hex,
                              std::string_view row_hex, std::string_view col_hex, doc::IdentityGenerator& generator) {
  auto sheet = doc::sheet_map(txn, sheets, sheet_hex);
  if (!sheet) return std::string(doc::id_hex(generator.draw()).view());
  auto cell_grid = txn.get(*sheet, doc::key::cell_grid).map();
  if (cell_grid) {
    if (auto bound = cell_id_in_grid(txn, *cell_grid, row_hex, col_hex))
      return std::string(doc::id_hex(bound->value).view());
  }
  auto made = get_or_create_cell_id_txn(txn, *sheet, row_hex, col_hex, generator);
  const doc::IdHex id = doc::id_hex(made ? made->value : generator.draw());
  if (auto cells = txn.get(*sheet, doc::key::cells).map(); made && cells)
    txn.insert_map(*cells, id.view(), {{"v", ydoc::Null{}}});
  return std::string(id.view());
}

std::vector<domain::StoredMerge> read_sheet_merges(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  std::vector<domain::StoredMerge> out;
  const auto txn = doc.read();
  auto merges = sheet_merges_map(txn, sheets, doc::id_hex(sheet.value));
  if (!merges) return out;
  for (const auto& [key, entry] : txn.entries(*merges))
    if (auto merge = read_stored_merge(txn, entry)) out.push_back(std::move(*merge));
  std::stable_sort(out.begin(), out.end(), [](const domain::StoredMerge& a, const domain::StoredMerge& b) {
    if (a.ord && b.ord) return *a.ord < *b.ord;
    return a.ord.has_value() && !b.ord.has_value();
  });
  return out;
}

void refresh_merge_cache(MergeCache& cache, const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  std::vector<domain::StoredMerge> merges = read_sheet_merges(doc, sheets, sheet);
  const auto txn = doc.read();
  const SheetLines lines(txn, sheets, doc::id_hex(sheet.value));
  std::vector<MergeCacheEntry> entries;
  entries.reserve(merges.size());
  for (domain::StoredMerge& merge : merges) {
    // Stored positions go stale when lines are inserted or deleted; the
    // corner cells' identities do not.
    MergeRect rect{merge.sr, merge.sc, merge.er, merge.ec};
    if (auto placed = lines.place(txn, merge))
      rect = {placed->start_row, placed->start_col, placed->end_row, placed->end_col};
    entries.push_back({std::move(merge.topLeftId), rect, rect});
  }
  cache[sheet] = std::move(entries);
}

}  // namespace zem::core::store
