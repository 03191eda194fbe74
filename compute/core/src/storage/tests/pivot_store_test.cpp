#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/features/pivot_store.hpp"
#include "domain-types/src/pivot_table_config_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::PivotTableConfig;

const cell::SheetId kSheet(0xAB, 1);

struct Fixture {
  doc::DocHandles handles = doc::create_doc_schema();
  ydoc::MapRef pivots{};

  explicit Fixture(bool with_pivot_map = true) {
    auto txn = handles.doc->write();
    const ydoc::MapRef sheet = txn.insert_map(handles.roots.sheets, doc::id_hex(kSheet.value).view());
    if (with_pivot_map) pivots = txn.insert_map(sheet, "pivotTables");
  }
  void put(std::string_view key, std::vector<std::pair<std::string, ydoc::Any>> entries) {
    auto txn = handles.doc->write();
    txn.insert_map(pivots, key, std::move(entries));
  }
  void put_value(std::string_view key, ydoc::Any value) {
    auto txn = handles.doc->write();
    txn.set(pivots, key, std::move(value));
  }
  std::vector<PivotTableConfig> all() const { return read_pivot_tables(*handles.doc, handles.roots.sheets, kSheet); }
  std::optional<PivotTableConfig> one(std::string_view key) const {
    const auto txn = handles.doc->read();
    return read_pivot_table(txn, txn.get(pivots, key));
  }
};

PivotTableConfig config() {
  PivotTableConfig c;
  c.id = "pivot-1";
  c.name = "Sales";
  c.sourceSheetName = "Data";
  c.outputSheetName = "Report";
  c.sourceRange = {0, 0, 99, 3};
  c.outputLocation = {2, 5};
  c.fields = {*json::parse_json_value(R"({"id":"f1","name":"Region","sourceColumn":0,"dataType":"string"})")};
  c.placements = {*json::parse_json_value(R"({"area":"row","fieldId":"f1","position":0})")};
  c.style = *json::parse_json_value(R"({"styleName":"PivotStyleLight16"})");
  c.createdAt = 1700000000000.0;
  return c;
}

TEST(PivotStore, StoresAsMapAndReadsBack) {
  Fixture f;
  {
    auto txn = f.handles.doc->write();
    store_pivot_table(txn, f.pivots, "pivot-1", config());
  }
  EXPECT_EQ(f.one("pivot-1"), config());
  const auto txn = f.handles.doc->read();
  const auto map = txn.get(f.pivots, "pivot-1").map();
  ASSERT_TRUE(map);
  EXPECT_EQ(*txn.get(*map, "sourceRange").text(), R"({"startRow":0,"startCol":0,"endRow":99,"endCol":3})");
  EXPECT_EQ(*txn.get(*map, "style").text(), R"({"styleName":"PivotStyleLight16"})");
  EXPECT_TRUE(txn.get(*map, "layout").absent());
  EXPECT_TRUE(txn.get(*map, "updatedAt").absent());
}

TEST(PivotStore, ReadsEntriesLeniently) {
  Fixture f;
  f.put("no-id", {{"name", "x"}});
  f.put("numeric-id", {{"id", 5.0}});
  f.put("bare", {{"id", "bare"}});
  f.put("trailing", {{"id", "t"},
                     {"sourceRange", R"({"startRow":1,"startCol":1,"endRow":2,"endCol":2}x)"},
                     {"outputLocation", "{\"row\":3,\"col\":4}\n "},
                     {"createdAt", ydoc::BigInt{5}},
                     {"layout", "[1]"},
                     {"fields", "{}"}});
  f.put_value("text", *json::to_json_text(config()));
  f.put_value("number", 3.0);

  PivotTableConfig bare;
  bare.id = "bare";
  EXPECT_EQ(f.one("bare"), bare);
  EXPECT_EQ(f.one("no-id"), std::nullopt);
  EXPECT_EQ(f.one("numeric-id"), std::nullopt);
  EXPECT_EQ(f.one("number"), std::nullopt);
  EXPECT_EQ(f.one("text"), config());
  PivotTableConfig trailing;
  trailing.id = "t";
  trailing.outputLocation = {3, 4};
  EXPECT_EQ(f.one("trailing"), trailing);
  EXPECT_EQ(f.all().size(), 3u);

  f.put_value("bad-text", std::string(*json::to_json_text(config())) + ",");
  EXPECT_EQ(f.one("bad-text"), std::nullopt);
}

TEST(PivotStore, UpdateReplacesWholeAndStampsTime) {
  Fixture f;
  f.put_value("p", *json::to_json_text(config()));
  PivotTableConfig changed = config();
  changed.style.reset();
  changed.createdAt = 1.0;
  const double before = pivot_time_now();
  const auto stored = update_pivot_table(*f.handles.doc, f.handles.roots.sheets, kSheet, "p", changed);
  ASSERT_TRUE(stored);
  EXPECT_GE(*stored->updatedAt, before);
  EXPECT_EQ(stored->createdAt, 1.0);
  EXPECT_EQ(f.one("p"), stored);
  EXPECT_TRUE(f.handles.doc->read().get(f.pivots, "p").map().has_value());

  EXPECT_EQ(update_pivot_table(*f.handles.doc, f.handles.roots.sheets, kSheet, "missing", config()), std::nullopt);
  EXPECT_TRUE(delete_pivot_table(*f.handles.doc, f.handles.roots.sheets, kSheet, "p"));
  EXPECT_FALSE(delete_pivot_table(*f.handles.doc, f.handles.roots.sheets, kSheet, "p"));
}

TEST(PivotStore, SheetWithoutPivotMap) {
  Fixture f(false);
  EXPECT_TRUE(f.all().empty());
  EXPECT_EQ(update_pivot_table(*f.handles.doc, f.handles.roots.sheets, kSheet, "p", config()), std::nullopt);
  EXPECT_FALSE(delete_pivot_table(*f.handles.doc, f.handles.roots.sheets, kSheet, "p"));
}

}  // namespace
}  // namespace zem::core::store
