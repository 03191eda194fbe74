#include "compute/core/src/mirror/src/tables.hpp"

#include <gtest/gtest.h>

#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

TableRecord record(std::string name, std::string sheet = "000000000000000000000000000000ab") {
  TableRecord r;
  r.id = r.name = r.displayName = std::move(name);
  r.sheetId = std::move(sheet);
  r.columns = {domain::TableColumn{"1", "Region", 0, {}, {}, {}}, domain::TableColumn{"2", "Amount", 1, {}, {}, {}}};
  r.style = "TableStyleLight1";
  r.range = TableRange{1, 2, 10, 3};
  r.hasHeaderRow = true;
  return r;
}

TEST(MirrorTables, UpsertDerivesTheCompactDefinition) {
  DocMirror mirror;
  TableRecord r = record("Sales", "00000000-0000-0000-0000-0000000000ab");
  r.range = TableRange{9, 4, 2, 1};  // start after end stays as given
  r.hasTotalsRow = true;
  mirror_upsert_table(mirror, r);
  ASSERT_EQ(mirror.table_defs.size(), 1u);
  const domain::TableDef& def = mirror.table_defs[0];
  EXPECT_EQ(def.name, "Sales");
  EXPECT_EQ(def.columns, (std::vector<std::string>{"Region", "Amount"}));
  EXPECT_EQ(def.sheet, SheetId(0, 0xab));
  EXPECT_EQ((std::array{def.start_row, def.start_col, def.end_row, def.end_col}), (std::array<std::uint32_t, 4>{9, 4, 2, 1}));
  EXPECT_TRUE(def.has_headers);
  EXPECT_TRUE(def.has_totals);
  EXPECT_EQ(mirror.tables[0], r);
}

TEST(MirrorTables, SheetTextThatIsNoUuidGivesTheZeroSheet) {
  DocMirror mirror;
  mirror_upsert_table(mirror, record("T", "not a uuid"));
  EXPECT_EQ(mirror.table_defs[0].sheet, SheetId());
}

TEST(MirrorTables, UpsertReplacesInPlaceAcrossCaseAndRemoveFoldsCase) {
  DocMirror mirror;
  mirror_upsert_table(mirror, record("First"));
  mirror_upsert_table(mirror, record("Sales"));
  mirror_upsert_table(mirror, record("Last"));
  mirror_upsert_table(mirror, record("sales"));
  ASSERT_EQ(mirror.tables.size(), 3u);
  ASSERT_EQ(mirror.table_defs.size(), 3u);
  EXPECT_EQ(mirror.tables[1].name, "sales");
  EXPECT_EQ(mirror.table_defs[1].name, "sales");
  mirror_remove_table(mirror, "SALES");
  ASSERT_EQ(mirror.tables.size(), 2u);
  EXPECT_EQ(mirror.tables[0].name, "First");
  EXPECT_EQ(mirror.tables[1].name, "Last");
  EXPECT_EQ(mirror.table_defs[1].name, "Last");
  mirror_remove_table(mirror, "Nothing");
  EXPECT_EQ(mirror.tables.size(), 2u);
}

TEST(MirrorTables, NamesCompareByAsciiFoldOnly) {
  EXPECT_TRUE(table_names_equal("Sales", "sALES"));
  EXPECT_FALSE(table_names_equal("Sales", "Sale"));
  EXPECT_FALSE(table_names_equal("\xC3\x84", "\xC3\xA4"));
}

TEST(MirrorPivotDefs, NameAndSheetTogetherIdentifyADefinition) {
  DocMirror mirror;
  domain::PivotTableDef a{.name = "P", .sheet = "s1", .startRow = 1};
  mirror_upsert_pivot_def(mirror, a);
  mirror_upsert_pivot_def(mirror, domain::PivotTableDef{.name = "P", .sheet = "s2"});
  mirror_upsert_pivot_def(mirror, domain::PivotTableDef{.name = "p", .sheet = "s1"});
  mirror_upsert_pivot_def(mirror, domain::PivotTableDef{.name = "P", .sheet = "s1", .startRow = 7});
  ASSERT_EQ(mirror.pivot_defs.size(), 3u);
  EXPECT_EQ(mirror.pivot_defs[0].startRow, 7u);
  EXPECT_EQ(mirror.pivot_defs[1].sheet, "s2");
  EXPECT_EQ(mirror.pivot_defs[2].name, "p");
}

}  // namespace
}  // namespace zem::core::mirror
