#include "compute/core/src/mirror/src/structure.hpp"

#include <gtest/gtest.h>

#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

const SheetId S = sheet_id(1);

// Cells 1..n at the given (row, column), valued 10 * id.
DocMirror sheet_with(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> positions) {
  std::vector<CellRow> cells;
  std::uint64_t id = 1;
  for (auto [row, col] : positions) {
    cells.push_back(CellRow{id, row, col, num(double(10 * id))});
    ++id;
  }
  DocMirror mirror;
  load(mirror, sheet_load(1, "Data", cells));
  return mirror;
}

std::optional<CellPosition> where(const DocMirror& mirror, std::uint64_t cell) {
  return mirror.position_of(S, cell_id(cell));
}

TEST(MirrorStructure, InsertRowsMovesCellsHiddenRowsAndExtents) {
  DocMirror mirror = sheet_with({{4, 0}, {5, 0}, {9, 1}});
  SheetMirror& sheet = *mirror.sheet(S);
  sheet.hidden_rows.insert(6);
  sheet.hidden_rows.insert(2);
  sheet.row_values[5] = 77;
  mirror_apply_structure_change(mirror, S, domain::InsertRows{5, 2, {}});
  EXPECT_EQ(where(mirror, 1), (CellPosition{4, 0}));
  EXPECT_EQ(where(mirror, 2), (CellPosition{7, 0}));
  EXPECT_EQ(where(mirror, 3), (CellPosition{11, 1}));
  EXPECT_TRUE(sheet.hidden_rows.contains(8));
  EXPECT_TRUE(sheet.hidden_rows.contains(2));
  EXPECT_FALSE(sheet.hidden_rows.contains(6));
  EXPECT_EQ(sheet.row_values.find(7)->value, 77u);
  EXPECT_EQ(sheet.used_rows, 12u);
  EXPECT_EQ(sheet.row_extent, 12u);
  EXPECT_EQ(mirror.value_at(S, 7, 0), num(20));
  EXPECT_EQ(mirror.value_at(S, 5, 0), CellValue::null());
  EXPECT_EQ(mirror.dense_column(S, 0)->size(), 12u);
  EXPECT_EQ(mirror.cell_id_at(S, 11, 1), cell_id(3));
  expect_consistent(mirror);
}

TEST(MirrorStructure, DeleteRowsDropsListedCellsAndPullsTheRestUp) {
  DocMirror mirror = sheet_with({{2, 0}, {3, 0}, {4, 1}, {9, 0}, {1, 1}});
  SheetMirror& sheet = *mirror.sheet(S);
  for (std::uint32_t r : {3u, 4u, 7u}) sheet.hidden_rows.insert(r);
  mirror_apply_structure_change(mirror, S, domain::DeleteRows{2, 3, {cell_id(1), cell_id(2), cell_id(3)}});
  for (std::uint64_t c : {1, 2, 3}) {
    EXPECT_EQ(mirror.sheet_of_cell(cell_id(c)), std::nullopt);
    EXPECT_EQ(where(mirror, c), std::nullopt);
  }
  EXPECT_EQ(where(mirror, 4), (CellPosition{6, 0}));
  EXPECT_EQ(where(mirror, 5), (CellPosition{1, 1}));
  EXPECT_EQ(mirror.value_at(S, 6, 0), num(40));
  EXPECT_EQ(mirror.value_at(S, 2, 0), CellValue::null());
  EXPECT_FALSE(sheet.hidden_rows.contains(3));
  EXPECT_TRUE(sheet.hidden_rows.contains(4));
  EXPECT_EQ(sheet.hidden_rows.size(), 1u);
  EXPECT_EQ(sheet.used_rows, 7u);
  EXPECT_EQ(sheet.cell_count(), 2u);
  expect_consistent(mirror);
}

TEST(MirrorStructure, ColumnChangesMirrorRowChanges) {
  DocMirror mirror = sheet_with({{0, 1}, {0, 3}, {2, 5}});
  mirror_apply_structure_change(mirror, S, domain::InsertCols{2, 1, {}});
  EXPECT_EQ(where(mirror, 1), (CellPosition{0, 1}));
  EXPECT_EQ(where(mirror, 2), (CellPosition{0, 4}));
  EXPECT_EQ(mirror.sheet(S)->used_cols, 7u);
  mirror_apply_structure_change(mirror, S, domain::DeleteCols{4, 1, {cell_id(2)}});
  EXPECT_EQ(where(mirror, 3), (CellPosition{2, 5}));
  EXPECT_EQ(mirror.value_at(S, 2, 5), num(30));
  EXPECT_EQ(mirror.dense_column(S, 1)->size(), 3u);  // rebuilt columns reach used_rows
  EXPECT_EQ(mirror.dense_column(S, 4), nullptr);  // no cell holds the column any more
  EXPECT_EQ(mirror.sheet(S)->used_cols, 6u);
  expect_consistent(mirror);
}

TEST(MirrorStructure, ExtentsSaturateInBothDirections) {
  struct Case {
    std::uint32_t used_rows;
    domain::StructureChange change;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {2, domain::DeleteRows{0, 5, {}}, 0},
      {4'294'967'290u, domain::InsertRows{0, 10, {}}, 4'294'967'295u},
  };
  for (const Case& c : cases) {
    DocMirror mirror;
    load(mirror, sheet_load(1, "Empty", {}));
    mirror.sheet(S)->used_rows = c.used_rows;
    mirror.sheet(S)->row_extent = c.used_rows;
    mirror_apply_structure_change(mirror, S, c.change);
    EXPECT_EQ(mirror.sheet(S)->used_rows, c.expected);
    EXPECT_EQ(mirror.sheet(S)->row_extent, c.expected);
  }
}

TEST(MirrorStructure, RemapSwapsTwoCellsConsistently) {
  DocMirror mirror = sheet_with({{0, 0}, {5, 2}});
  mirror_apply_structure_change(mirror, S,
                                domain::RemapPositions{{{cell_id(1), 5, 2}, {cell_id(2), 0, 0}, {cell_id(9), 1, 1}}});
  EXPECT_EQ(where(mirror, 1), (CellPosition{5, 2}));
  EXPECT_EQ(where(mirror, 2), (CellPosition{0, 0}));
  EXPECT_EQ(mirror.cell_id_at(S, 5, 2), cell_id(1));
  EXPECT_EQ(mirror.cell_id_at(S, 0, 0), cell_id(2));
  EXPECT_EQ(mirror.value_at(S, 5, 2), num(10));
  EXPECT_EQ(mirror.value_at(S, 0, 0), num(20));
  EXPECT_EQ(mirror.cell_id_at(S, 1, 1), std::nullopt);  // a cell the sheet does not hold
  EXPECT_EQ(mirror.sheet(S)->used_rows, 6u);
  expect_consistent(mirror);
}

TEST(MirrorStructure, ClearsAllProjectionsAndOnlyThisSheetsCaches) {
  DocMirror mirror = sheet_with({{0, 0}});
  load(mirror, sheet_load(2, "Other", {{50, 0, 0, num(1)}}));
  mirror.projections.insert_projection(SpillProjection{cell_id(50), sheet_id(2), 0, 0, 2, 2});
  mirror.column_value_cache[ColumnKey{S, 0}] = {};
  mirror.column_mask_cache[ColumnKey{S, 3}] = {};
  mirror.column_value_cache[ColumnKey{sheet_id(2), 0}] = {};
  mirror_write_cell(mirror, S, cell_id(2), 1, 0, num(5), std::nullopt);
  std::uint64_t version = mirror.column_version(S, 0);
  mirror_apply_structure_change(mirror, S, domain::InsertRows{0, 1, {}});
  EXPECT_EQ(mirror.projections.find(cell_id(50)), nullptr);
  EXPECT_FALSE(mirror.column_value_cache.contains(ColumnKey{S, 0}));
  EXPECT_FALSE(mirror.column_mask_cache.contains(ColumnKey{S, 3}));
  EXPECT_TRUE(mirror.column_value_cache.contains(ColumnKey{sheet_id(2), 0}));
  EXPECT_EQ(mirror.column_version(S, 0), version);
}

TEST(MirrorStructure, UnknownSheetStillLosesProjections) {
  DocMirror mirror = sheet_with({{0, 0}});
  mirror.projections.insert_projection(SpillProjection{cell_id(1), S, 0, 0, 2, 2});
  mirror_apply_structure_change(mirror, sheet_id(7), domain::DeleteRows{0, 1, {cell_id(1)}});
  EXPECT_EQ(mirror.projections.find(cell_id(1)), nullptr);
  EXPECT_EQ(where(mirror, 1), (CellPosition{0, 0}));  // a cell of another sheet is not touched
}

TEST(MirrorStructure, BlankCellsGetColumnsAfterAChange) {
  DocMirror mirror;
  load(mirror, sheet_load(1, "Blank", {{1, 3, 2, CellValue::null()}}));
  EXPECT_TRUE(mirror.lacks_dense_columns(S));
  mirror_apply_structure_change(mirror, S, domain::InsertRows{10, 1, {}});
  EXPECT_EQ(column_values(mirror, S, 2), nulls(4));
}

TEST(MirrorStructure, ArrayAnchorKeepsItsArrayAfterRebuild) {
  DocMirror mirror = sheet_with({{0, 0}});
  CellValue array = CellValue::array({num(1), num(2)}, 1);
  mirror_write_cell(mirror, S, cell_id(2), 2, 0, num(1), std::nullopt);
  mirror.sheet(S)->set_record_value(*mirror.sheet(S)->slot_at(2, 0), array);
  mirror_apply_structure_change(mirror, S, domain::InsertRows{0, 1, {}});
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(2)), array);
  EXPECT_EQ(mirror.value_at(S, 3, 0), array);  // the rebuilt slot holds the record's value
}

}  // namespace
}  // namespace zem::core::mirror
