#include "compute/core/src/mirror/src/sheets.hpp"

#include <gtest/gtest.h>

#include "compute/core/src/mirror/src/sheet_name_key.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

DocMirror two_sheets() {
  DocMirror mirror;
  load(mirror, sheet_load(1, "Sales", {{1, 0, 0, num(1)}, {2, 1, 0, num(2)}}));
  load(mirror, sheet_load(2, "Costs", {{3, 0, 0, num(3)}}));
  return mirror;
}

TEST(MirrorRemoveSheet, RemovesCellsAndKeyButKeepsNamesAndCounters) {
  DocMirror mirror = two_sheets();
  mirror_write_cell(mirror, sheet_id(1), cell_id(4), 2, 0, num(4), std::nullopt);
  mirror_upsert_defined_name(mirror.names, NameScope::of_sheet(sheet_id(1)), "Local", {});
  mirror_remove_sheet(mirror, sheet_id(1));
  EXPECT_EQ(mirror.sheet(sheet_id(1)), nullptr);
  for (std::uint64_t c : {1, 2, 4}) EXPECT_EQ(mirror.sheet_of_cell(cell_id(c)), std::nullopt) << c;
  EXPECT_EQ(mirror.sheet_of_cell(cell_id(3)), sheet_id(2));
  EXPECT_EQ(mirror.sheet_id_by_name("sales"), std::nullopt);
  EXPECT_EQ(mirror.sheet_id_by_name("COSTS"), sheet_id(2));
  EXPECT_EQ(mirror.column_version(sheet_id(1), 0), 1u);
  EXPECT_NE(mirror_find_defined_name(mirror.names, NameScope::of_sheet(sheet_id(1)), "local"), std::nullopt);
  EXPECT_EQ(mirror.used_rows(sheet_id(1)), std::nullopt);
  EXPECT_TRUE(mirror.lacks_dense_columns(sheet_id(1)));
  expect_consistent(mirror);
}

TEST(MirrorRenameSheet, MovesTheKeyAndTakesOverAnEqualKey) {
  DocMirror mirror = two_sheets();
  mirror_rename_sheet(mirror, sheet_id(1), "Revenue");
  EXPECT_EQ(mirror.sheet(sheet_id(1))->name, "Revenue");
  EXPECT_EQ(mirror.sheet_id_by_name("revenue"), sheet_id(1));
  EXPECT_EQ(mirror.sheet_id_by_name("Sales"), std::nullopt);
  mirror_rename_sheet(mirror, sheet_id(1), "COSTS");
  EXPECT_EQ(mirror.sheet_id_by_name("Costs"), sheet_id(1));  // sheet 2 can no longer be found by name
  EXPECT_EQ(mirror.sheet_id_by_name("Revenue"), std::nullopt);
}

TEST(MirrorSheets, MissingSheetRenameAndRemovalChangeNothing) {
  DocMirror mirror = two_sheets();
  mirror_rename_sheet(mirror, sheet_id(9), "Sales");
  mirror_remove_sheet(mirror, sheet_id(9));
  EXPECT_EQ(mirror.sheet_count(), 2u);
  EXPECT_EQ(mirror.sheet_id_by_name("Sales"), sheet_id(1));
  EXPECT_EQ(mirror.sheet_ids_by_key.size(), 2u);
}

TEST(SheetNameKey, CaseAndCompositionVariantsShareAKey) {
  EXPECT_EQ(sheet_name_key("\xC3\x85rsdata"), sheet_name_key("A\xCC\x8ARSDATA"));
  EXPECT_EQ(sheet_name_key("Sheet1"), "sheet1");
  clear_mirror_thread_cache();
  EXPECT_EQ(sheet_name_key("Sheet1"), "sheet1");
}

}  // namespace
}  // namespace zem::core::mirror
