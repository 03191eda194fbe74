#include <gtest/gtest.h>

#include <algorithm>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/sheet/sparkline_store.hpp"
#include "domain-types/src/sparkline_doc_map.hpp"

namespace zem::core::store {
namespace {

using domain::AxisBound;
using domain::AxisBoundWord;
using domain::Sparkline;
using domain::SparklineGroup;

const cell::SheetId sheet(0x5);

Sparkline line(std::string id, std::uint32_t row, std::uint32_t col, std::optional<std::string> group = std::nullopt) {
  return Sparkline{.id = std::move(id), .sheetId = "s", .cell = {"s", row, col}, .dataRange = {0, 0, 0, 9},
                   .groupId = std::move(group)};
}

struct SparkDoc {
  doc::DocHandles handles = doc::create_doc_schema();
  ydoc::MapRef sparklines;
  explicit SparkDoc(bool with_map = true) {
    auto txn = handles.doc->write();
    const ydoc::MapRef map = txn.insert_map(handles.roots.sheets, doc::id_hex(sheet.value));
    if (with_map) sparklines = txn.insert_map(map, "sparklines");
  }
  void add(const Sparkline& s) {
    auto txn = handles.doc->write();
    txn.insert_map(sparklines, s.id, domain::sparkline_to_doc_map(s));
    txn.set(sparklines, sparkline_index_key(s.cell.row, s.cell.col), s.id);
  }
  void add_group(const SparklineGroup& g) {
    auto txn = handles.doc->write();
    txn.insert_map(sparklines, "group:" + g.id, domain::sparkline_group_to_doc_map(g));
  }
  void put(std::string key, DocEntries entries) {
    auto txn = handles.doc->write();
    txn.insert_map(sparklines, key, std::move(entries));
  }
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (auto& s : read_sheet_sparklines(*handles.doc, handles.roots.sheets, sheet)) out.push_back(s.id);
    std::sort(out.begin(), out.end());
    return out;
  }
  ydoc::Value get(std::string_view key) { return handles.doc->read().get(sparklines, key); }
  std::optional<SparklineGroup> group(std::string_view id) {
    const auto txn = handles.doc->read();
    auto map = txn.get(sparklines, "group:" + std::string(id)).map();
    return map ? read_sparkline_group(txn, *map) : std::nullopt;
  }
  bool at(std::uint32_t row, std::uint32_t col) { return has_sparkline_at(*handles.doc, handles.roots.sheets, sheet, row, col); }
};

TEST(SparklineStore, ListingReadsOnlyRecordsWithTheirDefaults) {
  SparkDoc doc;
  doc.add(line("s1", 4, 2));
  doc.add_group(SparklineGroup{.id = "g", .sparklineIds = {"s1"}});
  doc.put("idx:9,9", {{"id", "fake"}});
  doc.put("n", {{"id", 3.0}});
  doc.put("odd", {{"id", "odd"}, {"type", "bar"}, {"axisEmptyCells", "span"}, {"cellRow", -3.0}, {"cellCol", 5.9},
                  {"axisMin", "same"}, {"axisMax", "SAME"}, {"createdAt", "1"}, {"visLineWeight", 0.75}});
  EXPECT_EQ(doc.ids(), (std::vector<std::string>{"odd", "s1"}));
  const auto txn = doc.handles.doc->read();
  const Sparkline odd = *read_sparkline(txn, *txn.get(doc.sparklines, "odd").map());
  EXPECT_EQ(odd.type, domain::SparklineType::line);
  EXPECT_EQ(odd.axis.displayEmptyCells, domain::SparklineEmptyCells::gaps);
  EXPECT_EQ(odd.cell.row, 0u);
  EXPECT_EQ(odd.cell.col, 5u);
  EXPECT_EQ(odd.axis.minValue, AxisBound(AxisBoundWord::same));
  EXPECT_EQ(odd.axis.maxValue, AxisBound(AxisBoundWord::automatic));
  EXPECT_EQ(odd.createdAt, std::nullopt);
  EXPECT_EQ(odd.visual.lineWeight, 0.75);
  EXPECT_TRUE(doc.at(4, 2));
  EXPECT_FALSE(doc.at(2, 4));
}

TEST(SparklineStore, DeletingLeavesTheGroupWithTheOtherMembers) {
  SparkDoc doc;
  doc.add(line("a", 4, 2, "g"));
  doc.add(line("b", 5, 2, "g"));
  doc.add_group(SparklineGroup{.id = "g", .sparklineIds = {"a", "b", "a"}});
  delete_sparkline_in_doc(*doc.handles.doc, doc.handles.roots.sheets, sheet, "a");
  EXPECT_EQ(doc.ids(), std::vector<std::string>{"b"});
  EXPECT_FALSE(doc.at(4, 2));
  EXPECT_EQ(doc.group("g")->sparklineIds, std::vector<std::string>{"b"});
  delete_sparkline_in_doc(*doc.handles.doc, doc.handles.roots.sheets, sheet, "b");
  EXPECT_TRUE(doc.get("group:g").absent());

  SparkDoc lone;
  lone.add(line("a", 1, 1, "missing"));
  lone.add(line("b", 1, 1));  // the same host cell: the index names b
  EXPECT_EQ(*lone.get("idx:1,1").text(), "b");
  delete_sparkline_in_doc(*lone.handles.doc, lone.handles.roots.sheets, sheet, "a");
  EXPECT_EQ(lone.ids(), std::vector<std::string>{"b"});
  EXPECT_TRUE(lone.get("idx:1,1").absent());
}

TEST(SparklineStore, UpdatesMoveTheIndexWithTheHostCell) {
  SparkDoc doc;
  doc.add(line("s", 4, 2, "g"));
  domain::SparklineUpdate keep{.type = domain::SparklineType::column, .updatedAt = 7};
  write_sparkline(*doc.handles.doc, doc.handles.roots.sheets, sheet, "s", keep);
  EXPECT_EQ(*doc.get("idx:4,2").text(), "s");
  domain::SparklineUpdate move{.cell = domain::SparklineCellAddress{"s", 5, 2}};
  write_sparkline(*doc.handles.doc, doc.handles.roots.sheets, sheet, "s", move);
  EXPECT_TRUE(doc.get("idx:4,2").absent());
  EXPECT_EQ(*doc.get("idx:5,2").text(), "s");
  Sparkline expected = line("s", 5, 2, "g");
  expected.type = domain::SparklineType::column;
  expected.updatedAt = 7;
  EXPECT_EQ(read_sheet_sparklines(*doc.handles.doc, doc.handles.roots.sheets, sheet), std::vector{expected});
}

TEST(SparklineStore, SheetsWithoutTheMapTakeNothing) {
  SparkDoc doc(false);
  const auto before = doc.handles.doc->read().encode_state_vector();
  delete_sparkline_in_doc(*doc.handles.doc, doc.handles.roots.sheets, sheet, "a");
  write_sparkline(*doc.handles.doc, doc.handles.roots.sheets, sheet, "a", {.dataInRows = true});
  EXPECT_EQ(doc.handles.doc->read().encode_state_vector(), before);
  EXPECT_TRUE(read_sheet_sparklines(*doc.handles.doc, doc.handles.roots.sheets, sheet).empty());
  EXPECT_FALSE(has_sparkline_at(*doc.handles.doc, doc.handles.roots.sheets, sheet, 0, 0));
}

}  // namespace
}  // namespace zem::core::store
