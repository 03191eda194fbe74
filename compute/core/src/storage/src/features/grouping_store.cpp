#include "compute/core/src/storage/src/features/grouping_store.hpp"

#include <algorithm>
#include <cstdint>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/formats/stored_forms.hpp"
#include "domain-types/src/outline_group_json.hpp"
#include "platform/base/src/number_parse.hpp"

namespace zem::core::store {
namespace {

using domain::OutlineGroup;
using domain::SheetGroupingConfig;

constexpr std::string_view kGrouping = "grouping";

std::vector<OutlineGroup> read_group_list(const ydoc::Txn& txn, ydoc::MapRef grouping, std::string_view key) {
  auto list = txn.get(grouping, key).map();
  if (!list) return {};
  std::vector<std::pair<std::uint64_t, OutlineGroup>> kept;
  for (const auto& [entry_key, entry] : txn.entries(*list)) {
    auto map = entry.map();
    if (!map || !txn.get(*map, "id").text()) continue;
    // A key that is no number sorts at the place it was found in.
    const std::uint64_t order =
        num::parse_unsigned<std::uint64_t>(entry_key, num::PlusSign::allowed).value_or(kept.size());
    kept.emplace_back(order, domain::outline_group_from_doc_map(domain::doc_map_entries(txn, *map)));
  }
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<OutlineGroup> groups;
  groups.reserve(kept.size());
  for (auto& [order, group] : kept) groups.push_back(std::move(group));
  return groups;
}

bool setting(const ydoc::Txn& txn, ydoc::MapRef grouping, std::string_view key) {
  return txn.get(grouping, key).boolean().value_or(true);
}

}  // namespace

SheetGroupingConfig read_grouping(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  const auto txn = doc.read();
  auto grouping = doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), kGrouping);
  if (!grouping) return {};
  if (txn.get(*grouping, "rowGroups").absent() && txn.get(*grouping, "columnGroups").absent() &&
      txn.get(*grouping, "summaryRowsBelow").absent())
    return {};
  SheetGroupingConfig config;
  config.rowGroups = read_group_list(txn, *grouping, "rowGroups");
  config.columnGroups = read_group_list(txn, *grouping, "columnGroups");
  config.summaryRowsBelow = setting(txn, *grouping, "summaryRowsBelow");
  config.summaryColumnsRight = setting(txn, *grouping, "summaryColumnsRight");
  config.showOutlineSymbols = setting(txn, *grouping, "showOutlineSymbols");
  config.showOutlineLevelButtons = setting(txn, *grouping, "showOutlineLevelButtons");
  return config;
}

void write_grouping(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, const SheetGroupingConfig& grouping) {
  auto txn = doc.write("user");
  auto map = doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), kGrouping);
  if (!map) return;
  write_outline_groups(*map, txn, "rowGroups", grouping.rowGroups);
  write_outline_groups(*map, txn, "columnGroups", grouping.columnGroups);
  txn.set(*map, "summaryRowsBelow", grouping.summaryRowsBelow);
  txn.set(*map, "summaryColumnsRight", grouping.summaryColumnsRight);
  txn.set(*map, "showOutlineSymbols", grouping.showOutlineSymbols);
  txn.set(*map, "showOutlineLevelButtons", grouping.showOutlineLevelButtons);
}

std::optional<OutlineGroup> find_group(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet,
                                       std::string_view group_id) {
  const SheetGroupingConfig grouping = read_grouping(doc, sheets, sheet);
  for (const auto* list : {&grouping.rowGroups, &grouping.columnGroups}) {
    auto it = std::find_if(list->begin(), list->end(), [&](const OutlineGroup& g) { return g.id == group_id; });
    if (it != list->end()) return *it;
  }
  return std::nullopt;
}

}  // namespace zem::core::store
