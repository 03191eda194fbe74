#include <gtest/gtest.h>

#include "compute/core/src/storage/src/features/grouping_store.hpp"
#include "compute/core/src/storage/tests/feature_doc.hpp"

namespace zem::core::store {
namespace {

using domain::DocEntries;
using domain::OutlineAxis;
using domain::OutlineGroup;
using domain::SheetGroupingConfig;

struct GroupingDoc : FeatureDoc {
  GroupingDoc() : FeatureDoc(1, 1) {}
  SheetGroupingConfig read() { return read_grouping(doc(), sheets(), sheet); }
  void write(const SheetGroupingConfig& config) { write_grouping(doc(), sheets(), sheet, config); }
  ydoc::MapRef list(std::string_view key) {
    auto txn = doc().write();
    return txn.insert_map(feature(txn, "grouping"), key);
  }
  void put_group(ydoc::MapRef list, std::string key, DocEntries entries) {
    auto txn = doc().write();
    txn.insert_map(list, key, std::move(entries));
  }
  std::vector<std::string> list_keys(std::string_view key) {
    std::vector<std::string> out;
    const auto txn = doc().read();
    for (auto& [k, v] : txn.entries(*txn.get(feature(txn, "grouping"), key).map())) out.push_back(k);
    return out;
  }
};

std::vector<std::string> ids(const std::vector<OutlineGroup>& groups) {
  std::vector<std::string> out;
  for (const auto& g : groups) out.push_back(g.id);
  return out;
}

TEST(GroupingStore, SettingsDefaultToTrue) {
  GroupingDoc d;
  EXPECT_EQ(d.read(), SheetGroupingConfig{});
  d.put("grouping", "summaryColumnsRight", false);
  EXPECT_EQ(d.read(), SheetGroupingConfig{});  // no lists and no "summaryRowsBelow": the default
  d.put("grouping", "summaryRowsBelow", false);
  SheetGroupingConfig expected;
  expected.summaryRowsBelow = false;
  expected.summaryColumnsRight = false;
  EXPECT_EQ(d.read(), expected);
  d.put("grouping", "summaryRowsBelow", "no");
  d.put("grouping", "showOutlineSymbols", false);
  expected.summaryRowsBelow = true;
  expected.showOutlineSymbols = false;
  EXPECT_EQ(d.read(), expected);
  EXPECT_EQ(read_grouping(d.doc(), d.sheets(), cell::SheetId(0x99)), SheetGroupingConfig{});
}

TEST(GroupingStore, GroupsReadInNumericKeyOrderWithDefaults) {
  GroupingDoc d;
  const ydoc::MapRef rows = d.list("rowGroups");
  d.put_group(rows, "10", {{"id", "g10"}});
  d.put_group(rows, "2", {{"id", "g2"}, {"axis", "Column"}, {"start", -5.0}, {"end", 2.9}, {"level", 1e12}});
  d.put_group(rows, "0", {{"id", "g0"}, {"axis", "column"}, {"collapsed", true}, {"parentId", "p"},
                          {"hidden", true}, {"collapsedOnMember", "yes"}, {"sheetId", 4.0}});
  d.put_group(rows, "1", {{"axis", "row"}});  // no id
  d.put_group(rows, "+1", {{"id", "g1"}, {"axis", 3.0}});
  const SheetGroupingConfig config = d.read();
  EXPECT_EQ(ids(config.rowGroups), (std::vector<std::string>{"g0", "g1", "g2", "g10"}));
  const OutlineGroup& g0 = config.rowGroups[0];
  EXPECT_EQ(g0, (OutlineGroup{"g0", "", OutlineAxis::column, 0, 0, 0, true, "p", true, false}));
  EXPECT_EQ(config.rowGroups[1].axis, OutlineAxis::row);
  EXPECT_EQ(config.rowGroups[2], (OutlineGroup{"g2", "", OutlineAxis::row, 0, 2, 4294967295u, false}));
  EXPECT_TRUE(config.columnGroups.empty());
}

TEST(GroupingStore, UnreadableKeysSortAtTheirPlace) {
  GroupingDoc d;
  const ydoc::MapRef cols = d.list("columnGroups");
  d.put_group(cols, "x", {{"id", "a"}});
  d.put_group(cols, "+", {{"id", "b"}});
  EXPECT_EQ(ids(d.read().columnGroups).size(), 2u);
}

TEST(GroupingStore, WritesReplaceListsWhole) {
  GroupingDoc d;
  const ydoc::MapRef rows = d.list("rowGroups");
  for (int i = 0; i < 5; ++i) d.put_group(rows, std::to_string(i), {{"id", "old"}, {"extra", 1.0}});
  SheetGroupingConfig config;
  config.rowGroups = {{"group-1", d.hex(), OutlineAxis::row, 1, 4, 1, false},
                      {"group-2", d.hex(), OutlineAxis::row, 2, 3, 2, true, "group-1"}};
  config.columnGroups = {{"group-3", d.hex(), OutlineAxis::column, 0, 1, 1, false}};
  config.showOutlineLevelButtons = false;
  d.write(config);
  EXPECT_EQ(d.list_keys("rowGroups"), (std::vector<std::string>{"0", "1"}));
  {
    const auto txn = d.doc().read();
    auto first = *txn.get(*txn.get(d.feature(txn, "grouping"), "rowGroups").map(), "0").map();
    std::vector<std::string> keys;
    for (auto& [k, v] : txn.entries(first)) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "sheetId", "axis", "start", "end", "level", "collapsed"}));
  }
  EXPECT_EQ(d.read(), config);
  EXPECT_EQ(find_group(d.doc(), d.sheets(), d.sheet, "group-3")->axis, OutlineAxis::column);
  EXPECT_FALSE(find_group(d.doc(), d.sheets(), d.sheet, "group-9").has_value());
  config.columnGroups[0].id = "group-1";
  d.write(config);
  EXPECT_EQ(find_group(d.doc(), d.sheets(), d.sheet, "group-1")->axis, OutlineAxis::row);
}

TEST(GroupingStore, SheetsWithoutGroupingTakeNoWrites) {
  GroupingDoc d;
  d.remove_feature("grouping");
  const auto before = d.doc().read().encode_state_vector();
  SheetGroupingConfig config;
  config.summaryRowsBelow = false;
  d.write(config);
  write_grouping(d.doc(), d.sheets(), cell::SheetId(0x99), config);
  EXPECT_EQ(d.doc().read().encode_state_vector(), before);
  EXPECT_EQ(d.read(), SheetGroupingConfig{});
}

}  // namespace
}  // namespace zem::core::store
