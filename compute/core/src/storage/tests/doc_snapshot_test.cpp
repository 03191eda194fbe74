#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "compute/core/src/storage/src/engine/doc_snapshot.hpp"
#include "compute/core/src/storage/src/names/defined_names_store.hpp"
#include "compute/core/src/storage/tests/meta_doc.hpp"

namespace zem::core::store {
namespace {

const std::string kSheetText = "00000000-0000-4000-8000-000000000001";

struct Bounds {
  std::uint32_t start_row, start_col, end_row, end_col;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

std::optional<domain::StoredTable> table_of(DocEntries entries) {
  MetaDoc book;
  auto txn = book.handles.doc->write();
  const ydoc::MapRef map = txn.insert_map(book.handles.roots.workbook, "probe", std::move(entries));
  return read_table_record(txn, map);
}

TEST(TableRecords, BoundsIdentityAndFlagsFallBackAsStored) {
  struct Case {
    const char* name;
    DocEntries entries;
    Bounds bounds;
  } cases[] = {
      {"reversed numbers are put in order", {{"id", "t"}, {"startRow", 5.0}, {"endRow", 2.0}, {"startCol", 1.0},
                                            {"endCol", 0.0}}, {2, 0, 5, 1}},
      {"a range text between two corners", {{"id", "t"}, {"rangeRef", "C4:A2"}}, {1, 0, 3, 2}},
      {"numbers win over the range text", {{"id", "t"}, {"rangeRef", "C4:A2"}, {"startRow", 1.0}, {"endRow", 1.0},
                                           {"startCol", 1.0}, {"endCol", 1.0}}, {1, 1, 1, 1}},
      {"one corner only", {{"id", "t"}, {"rangeRef", "B2"}}, {0, 0, 0, 0}},
      {"three of four numbers", {{"id", "t"}, {"startRow", 3.0}, {"endRow", 4.0}, {"startCol", 1.0}}, {0, 0, 0, 0}},
      {"negative and huge numbers are clamped", {{"id", "t"}, {"startRow", -4.0}, {"endRow", 1e12},
                                                 {"startCol", 0.0}, {"endCol", 0.0}}, {0, 0, 4294967295u, 0}},
  };
  for (Case& c : cases) {
    const auto table = table_of(std::move(c.entries));
    ASSERT_TRUE(table.has_value()) << c.name;
    EXPECT_EQ((Bounds{table->startRow, table->startCol, table->endRow, table->endCol}), c.bounds) << c.name;
  }
  EXPECT_EQ(table_of({{"id", 7.0}})->id, "7");
  EXPECT_EQ(table_of({{"name", "NoId"}}), std::nullopt);
  const auto defaults = table_of({{"id", "t"}});
  EXPECT_TRUE(defaults->hasHeaderRow);
  EXPECT_TRUE(defaults->showFilterButtons);
  EXPECT_TRUE(defaults->showRowStripes);
  EXPECT_FALSE(defaults->hasTotalsRow);
  EXPECT_TRUE(defaults->columns.empty());
}

TEST(TableRecords, ColumnsReadAsColumnsOrAsSpecs) {
  const auto columns = table_of({{"id", "t"}, {"columns", R"([{"id":"c1","name":"Qty","index":0}])"}});
  ASSERT_EQ(columns->columns.size(), 1u);
  EXPECT_EQ(columns->columns[0].id, "c1");
  const auto specs = table_of({{"id", "t"}, {"columns", R"([{"id":4,"name":"A"},{"id":9,"name":"B"}])"}});
  ASSERT_EQ(specs->columns.size(), 2u);
  EXPECT_EQ(specs->columns[1].id, "9");
  EXPECT_EQ(specs->columns[1].index, 1u);
  EXPECT_TRUE(table_of({{"id", "t"}, {"columns", "[{]"}})->columns.empty());
}

TEST(WorkbookFromDocument, TablesInEveryStoredFormAndNameScopes) {
  MetaDoc book;
  const cell::SheetId sheet = book.add_named(0x40, "Data");
  {
    auto txn = book.handles.doc->write();
    const ydoc::MapRef tables = *txn.get(book.handles.roots.workbook, "tables").map();
    txn.insert_map(tables, "a", {{"id", "a"}, {"name", "FromMap"}, {"sheetId", kSheetText}, {"rangeRef", "A1:B3"}});
    txn.insert_map(tables, "b", {{"id", "b"}, {"name", "NoSheet"}, {"sheetId", "Data"}});
    const std::string def = R"({"name":"FromText","columns":["x"],"sheet":")" + kSheetText +
                            R"(","start_row":0,"start_col":0,"end_row":1,"end_col":0,"has_headers":true,)";
    txn.set(tables, "c", " \n" + def + R"("has_totals":false})" + "\t");
    txn.set(tables, "d", def + "}");  // without has_totals
    txn.set(tables, "e", 5.0);
  }
  for (auto [name, scope] : {std::pair{"Wide", std::optional<std::string>()}, {"Local", "+40"}, {"Odd", "zz"}}) {
    const domain::DefinedName defined{"id-" + std::string(name), name, "=1", scope};
    write_defined_name(*book.handles.doc, book.handles.roots.workbook, defined);
  }
  const domain::WorkbookSnapshot snapshot = workbook_snapshot_from_doc(*book.handles.doc, book.handles.roots);
  std::vector<std::string> tables;
  for (const domain::TableDef& t : snapshot.tables) tables.push_back(t.name);
  std::ranges::sort(tables);
  EXPECT_EQ(tables, (std::vector<std::string>{"FromMap", "FromText"}));
  ASSERT_EQ(snapshot.namedRanges.size(), 3u);
  for (const domain::NamedRangeDef& def : snapshot.namedRanges) {
    EXPECT_EQ(def.scope.sheet, def.name == "Local" ? std::optional(sheet) : std::nullopt) << def.name;
    EXPECT_EQ(def.raw_expression, "=1");
  }
  ASSERT_EQ(snapshot.sheets.size(), 1u);
  EXPECT_EQ(snapshot.sheets[0].name, "Data");
  // A sheet map without row and column orders.
  EXPECT_EQ(snapshot.sheets[0].rows, 100u);
  EXPECT_EQ(snapshot.sheets[0].cols, 26u);
  EXPECT_FALSE(snapshot.iterativeCalc);
  EXPECT_EQ(snapshot.maxIterations, 100u);
}

}  // namespace
}  // namespace zem::core::store
