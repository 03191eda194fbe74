#include "compute/core/src/mirror/src/write.hpp"

#include <gtest/gtest.h>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

const SheetId S = sheet_id(1);

TEST(MirrorWrite, StoresRecordPositionsColumnAndExtents) {
  DocMirror mirror = mirror_with_used_rows(3, num(1));
  mirror.column_value_cache[ColumnKey{S, 2}] = {};
  mirror.column_mask_cache[ColumnKey{S, 2}] = {};
  mirror_write_cell(mirror, S, cell_id(1), 5, 2, num(7), std::nullopt);

  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), num(7));
  EXPECT_EQ(mirror.cell_id_at(S, 5, 2), cell_id(1));
  EXPECT_EQ(mirror.position_of(S, cell_id(1)), (CellPosition{5, 2}));
  EXPECT_EQ(mirror.sheet_of_cell(cell_id(1)), S);
  std::vector<CellValue> expected = nulls(6);
  expected[5] = num(7);
  EXPECT_EQ(column_values(mirror, S, 2), expected);
  const SheetMirror& sheet = *mirror.sheet(S);
  EXPECT_EQ(sheet.used_rows, 6u);
  EXPECT_EQ(sheet.row_extent, 6u);
  EXPECT_EQ(sheet.used_cols, 3u);
  EXPECT_EQ(sheet.col_extent, 3u);
  EXPECT_EQ(mirror.column_version(S, 2), 1u);
  EXPECT_FALSE(mirror.column_value_cache.contains(ColumnKey{S, 2}));
  EXPECT_FALSE(mirror.column_mask_cache.contains(ColumnKey{S, 2}));
}

TEST(MirrorWrite, ColumnGrowthFollowsUsedRowsAndRow) {
  struct Case {
    std::uint32_t used_rows;
    std::uint32_t first_row;   // a write that makes column 3 exist
    std::uint32_t second_row;  // a later write into it
    std::size_t length;
  };
  const Case cases[] = {
      {10, 2, 2, 10},  // a new column is as long as used_rows
      {3, 5, 5, 6},    // ... or reaches the written row
      {1, 3, 7, 8},    // an existing column of 4 is lengthened to 8
      {1, 7, 2, 8},    // and never shortened
  };
  for (const Case& c : cases) {
    DocMirror mirror = mirror_with_used_rows(c.used_rows, num(1));
    mirror_write_cell(mirror, S, cell_id(1), c.first_row, 3, num(1), std::nullopt);
    mirror_write_cell(mirror, S, cell_id(2), c.second_row, 3, num(2), std::nullopt);
    EXPECT_EQ(mirror.dense_column(S, 3)->size(), c.length) << c.used_rows << " " << c.first_row;
  }
}

TEST(MirrorWrite, NullRaisesExtentsLikeAnyValue) {
  DocMirror mirror = mirror_with_used_rows(1, num(1));
  mirror_write_cell(mirror, S, cell_id(1), 9, 4, CellValue::null(), std::nullopt);
  EXPECT_EQ(mirror.sheet(S)->used_rows, 10u);
  EXPECT_EQ(mirror.sheet(S)->used_cols, 5u);
  EXPECT_EQ(mirror.dense_column(S, 4)->size(), 10u);
}

TEST(MirrorWrite, UnknownSheetStoresNothingButCountsTheChange) {
  DocMirror mirror;
  SheetId unknown = sheet_id(9);
  mirror.column_value_cache[ColumnKey{unknown, 1}] = {};
  mirror_write_cell(mirror, unknown, cell_id(1), 0, 1, num(1), std::nullopt);
  mirror_insert_cell(mirror, unknown, cell_id(2), 0, 1, MirrorCell{std::nullopt, num(2)});
  EXPECT_EQ(mirror_value_by_cell_id(mirror, cell_id(1)), nullptr);
  EXPECT_EQ(mirror.sheet_of_cell(cell_id(2)), std::nullopt);
  EXPECT_EQ(mirror.column_version(unknown, 1), 2u);
  EXPECT_FALSE(mirror.column_value_cache.contains(ColumnKey{unknown, 1}));
}

TEST(MirrorWrite, MovedCellIsFoundAtItsNewPositionOnly) {
  DocMirror mirror = mirror_with_used_rows(1, num(1));
  mirror_write_cell(mirror, S, cell_id(1), 1, 1, num(1), std::nullopt);
  mirror_write_cell(mirror, S, cell_id(1), 2, 1, num(2), std::nullopt);
  EXPECT_EQ(mirror.position_of(S, cell_id(1)), (CellPosition{2, 1}));
  EXPECT_EQ(mirror.cell_id_at(S, 2, 1), cell_id(1));
  EXPECT_EQ(mirror.cell_id_at(S, 1, 1), std::nullopt);
  EXPECT_EQ(mirror.value_at(S, 2, 1), num(2));
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), num(2));
  expect_consistent(mirror);
}

TEST(MirrorWrite, WritingOverAnotherCellKeepsThatCellsOwnValue) {
  DocMirror mirror = mirror_with_used_rows(1, num(1));
  mirror_write_cell(mirror, S, cell_id(1), 4, 0, num(1), std::nullopt);
  mirror_write_cell(mirror, S, cell_id(2), 4, 0, num(2), std::nullopt);
  EXPECT_EQ(mirror.cell_id_at(S, 4, 0), cell_id(2));
  EXPECT_EQ(mirror.value_at(S, 4, 0), num(2));
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), num(1));
  EXPECT_EQ(mirror.position_of(S, cell_id(1)), (CellPosition{4, 0}));
  expect_consistent(mirror);
}

TEST(MirrorWrite, CellWrittenToAnotherSheetLeavesTheFirst) {
  DocMirror mirror;
  load(mirror, sheet_load(1, "A", {}));
  load(mirror, sheet_load(2, "B", {}));
  mirror_write_cell(mirror, sheet_id(1), cell_id(1), 0, 0, num(1), std::nullopt);
  mirror_write_cell(mirror, sheet_id(2), cell_id(1), 3, 3, num(2), std::nullopt);
  EXPECT_EQ(mirror.sheet_of_cell(cell_id(1)), sheet_id(2));
  EXPECT_EQ(mirror.cell_id_at(sheet_id(1), 0, 0), std::nullopt);
  EXPECT_EQ(mirror.sheet(sheet_id(1))->cell_count(), 0u);
  expect_consistent(mirror);
}

TEST(MirrorWrite, InsertedRecordKeepsItsFormulaAndValue) {
  DocMirror mirror = mirror_with_used_rows(1, num(1));
  mirror_insert_cell(mirror, S, cell_id(1), 0, 2, MirrorCell{formula("SUM({0})"), num(3)});
  EXPECT_EQ(*mirror_cell_formula(mirror, cell_id(1)), formula("SUM({0})"));
  EXPECT_EQ(mirror.value_at(S, 0, 2), num(3));
  EXPECT_EQ(mirror.column_version(S, 2), 1u);
}

TEST(MirrorRemove, ClearsSlotKeepsLengthAndExtentsAndCounts) {
  DocMirror mirror = mirror_with_used_rows(1, num(1));
  mirror_write_cell(mirror, S, cell_id(1), 6, 1, num(5), std::nullopt);
  mirror.column_mask_cache[ColumnKey{S, 1}] = {};
  mirror_remove_cell(mirror, cell_id(1));
  EXPECT_EQ(column_values(mirror, S, 1), nulls(7));
  EXPECT_EQ(mirror.sheet(S)->used_rows, 7u);
  EXPECT_EQ(mirror_value_by_cell_id(mirror, cell_id(1)), nullptr);
  EXPECT_EQ(mirror.cell_id_at(S, 6, 1), std::nullopt);
  EXPECT_EQ(mirror.position_of(S, cell_id(1)), std::nullopt);
  EXPECT_EQ(mirror.sheet_of_cell(cell_id(1)), std::nullopt);
  EXPECT_EQ(mirror.column_version(S, 1), 2u);
  EXPECT_FALSE(mirror.column_mask_cache.contains(ColumnKey{S, 1}));
}

TEST(MirrorRemove, UnknownCellChangesNothing) {
  DocMirror mirror = mirror_with_used_rows(1, num(1));
  mirror_remove_cell(mirror, cell_id(77));
  mirror_set_cell_formula(mirror, cell_id(77), formula("1"));
  EXPECT_EQ(mirror_cell_formula(mirror, cell_id(77)), nullptr);
  EXPECT_EQ(mirror.sheet(S)->cell_count(), 1u);
  EXPECT_EQ(mirror.column_versions.size(), 0u);
}

TEST(MirrorRead, FindCellGivesTopLeftOfAFullArrayAndValueByIdTheWholeValue) {
  struct Case {
    CellValue value;
    std::optional<CellValue> found;
  };
  const Case cases[] = {
      {CellValue::array({num(1), num(2), num(3), num(4), num(5), num(6)}, 3), num(1)},
      {CellValue::from_array(std::make_shared<value::CellArray>()), std::nullopt},                 // no columns
      {CellValue::from_array(std::make_shared<value::CellArray>(std::vector<CellValue>{}, 3)), std::nullopt},  // no full row
      {text("x"), text("x")},
  };
  for (const Case& c : cases) {
    DocMirror mirror = mirror_with_used_rows(1, num(1));
    mirror_write_cell(mirror, S, cell_id(1), 0, 1, c.value, std::nullopt);
    const CellValue* found = mirror_find_cell(mirror, S, cell_id(1));
    ASSERT_EQ(found != nullptr, c.found.has_value()) << debug_text(c.value);
    if (found != nullptr) {
      EXPECT_EQ(*found, *c.found);
    }
    EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), c.value);
    EXPECT_EQ(mirror_find_cell(mirror, sheet_id(2), cell_id(1)), nullptr);
  }
}

TEST(MirrorFormula, SetAndClearLeaveValueAndCountersAlone) {
  DocMirror mirror = mirror_with_used_rows(1, num(1));
  mirror_write_cell(mirror, S, cell_id(1), 0, 1, num(4), std::nullopt);
  mirror_set_cell_formula(mirror, cell_id(1), formula("{0}+1"));
  mirror_set_cell_formula(mirror, cell_id(1), formula("{0}+2"));
  EXPECT_EQ(*mirror_cell_formula(mirror, cell_id(1)), formula("{0}+2"));
  mirror_set_cell_formula(mirror, cell_id(1), std::nullopt);
  EXPECT_EQ(mirror_cell_formula(mirror, cell_id(1)), nullptr);
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), num(4));
  EXPECT_EQ(mirror.column_version(S, 1), 1u);
}

}  // namespace
}  // namespace zem::core::mirror
