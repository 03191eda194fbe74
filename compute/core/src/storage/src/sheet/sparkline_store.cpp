#include "compute/core/src/storage/src/sheet/sparkline_store.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "domain-types/src/sparkline_doc_map.hpp"

namespace zem::core::store {
namespace {

constexpr std::string_view kGroupPrefix = "group:";
constexpr std::string_view kIndexPrefix = "idx:";

bool has_text_id(const ydoc::Txn& txn, ydoc::MapRef map) { return txn.get(map, "id").text() != nullptr; }

std::optional<domain::Sparkline> stored_sparkline(const ydoc::Txn& txn, ydoc::MapRef sparklines, std::string_view id) {
  auto record = txn.get(sparklines, id).map();
  if (!record) return std::nullopt;
  return read_sparkline(txn, *record);
}

}  // namespace

std::optional<ydoc::MapRef> sheet_sparklines_map(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet) {
  return doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), "sparklines");
}

std::string sparkline_index_key(std::uint32_t row, std::uint32_t col) {
  return fmt::format("{}{},{}", kIndexPrefix, row, col);
}

std::optional<domain::Sparkline> read_sparkline(const ydoc::Txn& txn, ydoc::MapRef record) {
  if (!has_text_id(txn, record)) return std::nullopt;
  return domain::sparkline_from_doc_map(domain::doc_map_entries(txn, record));
}

std::optional<domain::SparklineGroup> read_sparkline_group(const ydoc::Txn& txn, ydoc::MapRef group) {
  if (!has_text_id(txn, group)) return std::nullopt;
  return domain::sparkline_group_from_doc_map(domain::doc_map_entries(txn, group));
}

std::vector<domain::Sparkline> read_sheet_sparklines(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  std::vector<domain::Sparkline> records;
  const auto txn = doc.read();
  auto sparklines = sheet_sparklines_map(txn, sheets, sheet);
  if (!sparklines) return records;
  for (const auto& [key, entry] : txn.entries(*sparklines)) {
    if (key.starts_with(kGroupPrefix) || key.starts_with(kIndexPrefix)) continue;
    if (auto map = entry.map()) {
      if (auto record = read_sparkline(txn, *map)) records.push_back(std::move(*record));
    }
  }
  return records;
}

bool has_sparkline_at(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::uint32_t row,
                      std::uint32_t col) {
  const auto txn = doc.read();
  auto sparklines = sheet_sparklines_map(txn, sheets, sheet);
  return sparklines && !txn.get(*sparklines, sparkline_index_key(row, col)).absent();
}

void delete_sparkline_in_doc(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view id) {
  auto txn = doc.write("user");
  auto sparklines = sheet_sparklines_map(txn, sheets, sheet);
  if (!sparklines) return;
  auto record = stored_sparkline(txn, *sparklines, id);
  if (!record) return;
  txn.remove(*sparklines, sparkline_index_key(record->cell.row, record->cell.col));
  txn.remove(*sparklines, id);
  if (!record->groupId) return;
  const std::string group_key = std::string(kGroupPrefix) + *record->groupId;
  auto group_map = txn.get(*sparklines, group_key).map();
  if (!group_map) return;
  auto group = read_sparkline_group(txn, *group_map);
  if (!group) return;
  std::erase(group->sparklineIds, id);
  txn.remove(*sparklines, group_key);
  if (!group->sparklineIds.empty()) txn.insert_map(*sparklines, group_key, domain::sparkline_group_to_doc_map(*group));
}

void write_sparkline(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view id,
                     const domain::SparklineUpdate& update) {
  auto txn = doc.write("user");
  auto sparklines = sheet_sparklines_map(txn, sheets, sheet);
  if (!sparklines) return;
  auto record = stored_sparkline(txn, *sparklines, id);
  if (!record) return;
  const std::string old_index = sparkline_index_key(record->cell.row, record->cell.col);
  if (update.cell) record->cell = *update.cell;
  if (update.dataRange) record->dataRange = *update.dataRange;
  if (update.type) record->type = *update.type;
  if (update.dataInRows) record->dataInRows = *update.dataInRows;
  if (update.groupId) record->groupId = *update.groupId;
  if (update.visual) record->visual = *update.visual;
  if (update.axis) record->axis = *update.axis;
  if (update.updatedAt) record->updatedAt = *update.updatedAt;
  const std::string new_index = sparkline_index_key(record->cell.row, record->cell.col);
  if (new_index != old_index) {
    txn.remove(*sparklines, old_index);
    txn.set(*sparklines, new_index, std::string(id));
  }
  txn.remove(*sparklines, id);
  txn.insert_map(*sparklines, id, domain::sparkline_to_doc_map(*record));
}

}  // namespace zem::core::store
