#include "compute/core/src/mirror/src/results.hpp"

#include <gtest/gtest.h>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

const SheetId S = sheet_id(1);

CellValue array_3x2() { return CellValue::array({num(0), num(1), num(10), num(11), num(20), num(21)}, 2); }

TEST(MirrorStoreResult, StoresInRecordAndSlotAndRaisesOnlyUsedExtents) {
  DocMirror mirror = mirror_with_used_rows(1, num(-1));
  mirror_write_cell(mirror, S, cell_id(1), 9, 4, CellValue::null(), std::nullopt);
  SheetMirror& sheet = *mirror.sheet(S);
  sheet.used_rows = sheet.used_cols = sheet.row_extent = sheet.col_extent = 0;
  mirror.column_value_cache[ColumnKey{S, 4}] = {};
  mirror_store_result(mirror, cell_id(1), num(42));
  EXPECT_EQ(mirror.value_at(S, 9, 4), num(42));
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), num(42));
  EXPECT_EQ(sheet.used_rows, 10u);
  EXPECT_EQ(sheet.used_cols, 5u);
  EXPECT_EQ(sheet.row_extent, 0u);
  EXPECT_EQ(sheet.col_extent, 0u);
  EXPECT_EQ(mirror.column_version(S, 4), 2u);
  EXPECT_FALSE(mirror.column_value_cache.contains(ColumnKey{S, 4}));
}

TEST(MirrorStoreResult, UnknownCellChangesNothing) {
  DocMirror mirror = mirror_with_used_rows(1, num(-1));
  mirror_store_result(mirror, cell_id(9), num(1));
  mirror_set_cell_value(mirror, cell_id(9), num(1));
  EXPECT_EQ(mirror.column_versions.size(), 0u);
}

TEST(MirrorStoreResult, ArrayAnchorHoldsWholeArrayWhileSlotHoldsTopLeft) {
  DocMirror mirror = mirror_with_used_rows(1, num(-1));
  mirror_write_cell(mirror, S, cell_id(1), 0, 1, CellValue::null(), std::nullopt);
  std::uint64_t version = mirror.column_version(S, 1);
  mirror_store_result(mirror, cell_id(1), num(0));
  mirror_set_cell_value(mirror, cell_id(1), array_3x2());
  EXPECT_EQ(mirror.value_at(S, 0, 1), num(0));
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), array_3x2());
  EXPECT_EQ(*mirror_find_cell(mirror, S, cell_id(1)), num(0));
  EXPECT_EQ(mirror.column_version(S, 1), version + 1);  // the value-only store moves no counter
}

TEST(MirrorWriteSpill, WritesElementsExceptAnchorAndGrowsColumns) {
  DocMirror mirror = mirror_with_used_rows(10, num(-1));
  mirror_write_spill(mirror, S, 0, 0, array_3x2());
  std::vector<CellValue> col0 = column_values(mirror, S, 0);
  std::vector<CellValue> col1 = column_values(mirror, S, 1);
  ASSERT_EQ(col0.size(), 10u);
  ASSERT_EQ(col1.size(), 10u);
  EXPECT_EQ(col0[0], CellValue::null());  // the anchor's slot is the caller's
  EXPECT_EQ(col0[1], num(10));
  EXPECT_EQ(col0[2], num(20));
  EXPECT_EQ(col1[0], num(1));
  EXPECT_EQ(col1[1], num(11));
  EXPECT_EQ(col1[2], num(21));
  EXPECT_EQ(mirror.column_version(S, 0), 1u);
  EXPECT_EQ(mirror.column_version(S, 1), 1u);
}

TEST(MirrorWriteSpill, OneByOneArrayWritesNoSlotButGrowsAndCounts) {
  DocMirror mirror = mirror_with_used_rows(2, num(-1));
  mirror_write_spill(mirror, S, 4, 3, CellValue::array({num(5)}, 1));
  EXPECT_EQ(column_values(mirror, S, 3), nulls(5));
  const SheetMirror& sheet = *mirror.sheet(S);
  EXPECT_EQ(sheet.used_rows, 5u);
  EXPECT_EQ(sheet.row_extent, 5u);
  EXPECT_EQ(sheet.used_cols, 4u);
  EXPECT_EQ(sheet.col_extent, 4u);
  EXPECT_EQ(mirror.column_version(S, 3), 1u);
}

TEST(MirrorWriteSpill, NonArrayOrUnknownSheetChangesNothing) {
  DocMirror mirror = mirror_with_used_rows(2, num(-1));
  mirror_write_spill(mirror, S, 0, 2, num(1));
  mirror_write_spill(mirror, sheet_id(5), 0, 2, array_3x2());
  EXPECT_EQ(mirror.column_versions.size(), 0u);
  EXPECT_EQ(mirror.dense_column(S, 2), nullptr);
}

TEST(MirrorWriteSpill, SpillOverAnotherCellKeepsThatCellsRecordValue) {
  DocMirror mirror = mirror_with_used_rows(1, num(-1));
  mirror_write_cell(mirror, S, cell_id(7), 1, 0, num(99), std::nullopt);
  mirror_write_spill(mirror, S, 0, 0, array_3x2());
  EXPECT_EQ(mirror.value_at(S, 1, 0), num(10));
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(7)), num(99));
}

TEST(MirrorClearSpillArea, ClearsAllButAnchorAndCountsMissingColumns) {
  DocMirror mirror = mirror_with_used_rows(10, num(-1));
  mirror_write_cell(mirror, S, cell_id(1), 5, 1, num(1), std::nullopt);
  mirror_write_cell(mirror, S, cell_id(2), 6, 1, num(2), std::nullopt);
  mirror_write_cell(mirror, S, cell_id(3), 8, 1, num(3), std::nullopt);
  mirror_clear_spill_area(mirror, S, 5, 1, 3, 2);
  std::vector<CellValue> expected = nulls(10);
  expected[5] = num(1);
  expected[8] = num(3);
  EXPECT_EQ(column_values(mirror, S, 1), expected);
  EXPECT_EQ(mirror.dense_column(S, 2), nullptr);
  EXPECT_EQ(mirror.column_version(S, 1), 4u);
  EXPECT_EQ(mirror.column_version(S, 2), 1u);
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), num(1));
}

TEST(MirrorClearRect, ClearsTopLeftTooAndCountsOnlyExistingColumns) {
  DocMirror mirror = mirror_with_used_rows(4, num(-1));
  mirror_clear_rect(mirror, S, 2, 0, 2, 3);
  EXPECT_EQ(column_values(mirror, S, 0), nulls(4));
  EXPECT_EQ(mirror.column_version(S, 0), 1u);
  EXPECT_EQ(mirror.column_version(S, 1), 0u);
}

TEST(MirrorClearRect, SheetWithoutDenseColumnsChangesNothing) {
  DocMirror mirror;
  load(mirror, sheet_load(1, "Blank", {{1, 0, 0, CellValue::null()}}));
  mirror_clear_rect(mirror, S, 0, 0, 5, 5);
  EXPECT_EQ(mirror.column_versions.size(), 0u);
}

// The members of a computed pivot table that its writer reads.
struct Header {
  CellValue value;
  std::uint32_t span = 1;
};
struct HeaderRow {
  std::vector<Header> headers;
};
struct DataRow {
  std::vector<Header> headers;
  std::vector<CellValue> values;
};
struct Bounds {
  std::uint32_t totalRows = 0, totalCols = 0, firstDataRow = 0, firstDataCol = 0;
};
struct GrandTotals {
  std::optional<std::vector<CellValue>> row;
  std::optional<std::vector<std::vector<CellValue>>> column;
  std::optional<std::vector<CellValue>> grand;
  std::optional<std::string> rowLabel;
};
struct Pivot {
  Bounds renderedBounds;
  std::vector<HeaderRow> columnHeaders;
  std::vector<DataRow> rows;
  GrandTotals grandTotals;
};

TEST(MirrorPivotOutput, LaysOutCaptionsHeadersRowsAndTotals) {
  DocMirror mirror = mirror_with_used_rows(1, num(-1));
  Pivot p;
  p.renderedBounds = {4, 4, 1, 1};
  p.columnHeaders = {{{{text("A"), 2}, {text("B"), 1}}}};
  p.rows = {{{{text("r1")}}, {num(1), num(2)}}, {{{text("r2")}}, {num(3), num(4)}}};
  p.grandTotals.row = std::vector<CellValue>{num(4), num(6)};
  p.grandTotals.column = std::vector<std::vector<CellValue>>{{num(3)}, {num(7)}};
  p.grandTotals.grand = std::vector<CellValue>{num(10)};
  mirror_write_pivot_output(mirror, S, 2, 1, p, {"Caption", ""});

  auto at = [&](std::uint32_t r, std::uint32_t c) { return mirror.value_at(S, r, c); };
  EXPECT_EQ(at(2, 1), text("Caption"));
  EXPECT_EQ(at(2, 2), text("A"));            // column headers start at the first data column
  EXPECT_EQ(at(2, 4), text("B"));            // after a span of 2
  EXPECT_EQ(at(3, 1), text("r1"));
  EXPECT_EQ(at(3, 2), num(1));
  EXPECT_EQ(at(3, 3), num(2));
  EXPECT_EQ(at(4, 1), text("r2"));
  EXPECT_EQ(at(3, 4), num(3));               // grand-total column at the right edge
  EXPECT_EQ(at(4, 4), num(7));
  EXPECT_EQ(at(5, 1), text("Grand Total"));  // no label given
  EXPECT_EQ(at(5, 2), num(4));
  EXPECT_EQ(at(5, 3), num(6));
  EXPECT_EQ(at(5, 4), num(10));
  const SheetMirror& sheet = *mirror.sheet(S);
  EXPECT_EQ(sheet.used_rows, 6u);
  EXPECT_EQ(sheet.used_cols, 5u);
  for (std::uint32_t c = 1; c <= 4; ++c) EXPECT_EQ(mirror.column_version(S, c), 1u) << c;
  EXPECT_EQ(mirror.cell_id_at(S, 3, 2), std::nullopt);  // output has no cell records
}

TEST(MirrorPivotOutput, EmptyCaptionLeavesSlotAndLabelIsUsedWhenGiven) {
  DocMirror mirror = mirror_with_used_rows(1, num(-1));
  mirror_write_cell(mirror, S, cell_id(1), 0, 2, num(8), std::nullopt);
  Pivot p;
  p.renderedBounds = {2, 2, 1, 1};
  p.grandTotals.row = std::vector<CellValue>{};
  p.grandTotals.rowLabel = "Total";
  mirror_write_pivot_output(mirror, S, 0, 1, p, {"", ""});
  EXPECT_EQ(mirror.value_at(S, 0, 2), num(8));
  EXPECT_EQ(mirror.value_at(S, 1, 1), text("Total"));
}

TEST(MirrorPivotOutput, EmptyBoundsWriteNothing) {
  for (Bounds b : {Bounds{0, 3, 0, 0}, Bounds{3, 0, 0, 0}}) {
    DocMirror mirror = mirror_with_used_rows(1, num(-1));
    Pivot p;
    p.renderedBounds = b;
    mirror_write_pivot_output(mirror, S, 0, 0, p, {"Caption"});
    EXPECT_EQ(mirror.column_versions.size(), 0u);
  }
}

}  // namespace
}  // namespace zem::core::mirror
