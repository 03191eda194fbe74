// Setting and clearing formats over ranges: normal and bulk mode, the cells
// touched and the property changes reported.

#include <gtest/gtest.h>

#include "compute/core/src/storage/src/render/range_formatting.hpp"
#include "compute/core/src/storage/tests/render_engine.hpp"
#include "domain-types/src/mutation_result_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::SheetRange;
using value::CellValue;

std::optional<domain::CellFormat> own(RenderEngine& e, cell::CellId cell) {
  return read_cell_own_format(e.doc(), e.state.document.roots, render_sheet, doc::id_hex(cell.value));
}

TEST(RangeFormatting, NormalModeWritesEveryPositionAndCreatesIdentities) {
  RenderEngine e(3, 3, {placed(0, 0, CellValue::number(1))});
  const SheetRange ranges[] = {{0, 0, 1, 1}, {1, 1, 1, 1}};
  testing::internal::CaptureStderr();
  auto outcome = set_format_for_ranges(e.state, render_sheet, ranges, bold());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(outcome.has_value());
  const auto& [touched, result] = *outcome;
  ASSERT_EQ(touched.size(), 5u);  // (1, 1) twice
  EXPECT_EQ(touched[0], (TouchedCell{cell_at(0, 0), 0, 0}));
  EXPECT_EQ(touched[3].row, 1u);
  EXPECT_EQ(touched[3].col, 1u);
  EXPECT_EQ(touched[4].cell, touched[3].cell);
  // Positions without a cell got one, bound in the grid index.
  EXPECT_EQ(e.grid().cell_at(1, 1), touched[3].cell);
  for (const TouchedCell& cell : touched) EXPECT_EQ(own(e, cell.cell), bold());

  ASSERT_EQ(result.propertyChanges.size(), 5u);
  EXPECT_EQ(json::to_json_text(result.propertyChanges[0]).value(),
            R"({"sheetId":")" + e.hex() + R"(","cellId":")" + id_text(cell_at(0, 0).value) +
                R"(","row":0,"col":0,"kind":"Set","format":{"bold":true}})");
  EXPECT_TRUE(result.recalc.changedCells.empty());
}

TEST(RangeFormatting, BulkModeAboveOneHundredThousandCellsFormatsOnlyExistingCells) {
  RenderEngine e(2, 2, {placed(0, 0, CellValue::number(1)), placed(1, 1, CellValue::number(2))});
  // 1,000 rows by 100 columns is exactly the limit: every position is written.
  const SheetRange limit[] = {{5000, 0, 5999, 99}};
  testing::internal::CaptureStderr();
  auto normal = clear_format_for_ranges(e.state, render_sheet, limit);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(normal->first.size(), 100'000u);
  EXPECT_EQ(normal->second.propertyChanges.size(), 100'000u);

  // One more cell: bulk mode, the two snapshot cells and the 100,000 made above.
  const SheetRange bulk[] = {{0, 0, 100'000, 0}, {0, 0, 5999, 99}};
  testing::internal::CaptureStderr();
  auto outcome = set_format_for_ranges(e.state, render_sheet, bulk, bold());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[formatting] set_format_for_ranges: large range (100001 cells), using bulk mode\n"
            "[formatting] set_format_for_ranges: large range (600000 cells), using bulk mode\n");
  const auto& [touched, result] = *outcome;
  EXPECT_EQ(touched.size(), 1001u + 100'002u);  // (0, 0) and column 0 of the 100,000, then all
  EXPECT_EQ(own(e, cell_at(0, 0)), bold());
  EXPECT_EQ(own(e, cell_at(1, 1)), bold());
  ASSERT_EQ(result.propertyChanges.size(), 2u);
  const domain::PropertyChange& change = result.propertyChanges[0];
  EXPECT_EQ(change.cellId, "");
  EXPECT_EQ(change.kind, domain::ChangeKind::Set);
  EXPECT_EQ(json::to_json_text(*change.format).value(), R"({"bold":true})");

  // Over cells without identities nothing is written or touched.
  const std::size_t cells_before = e.grid().cells().size();
  const SheetRange empty_region[] = {{200'000, 5, 400'000, 5}};
  testing::internal::CaptureStderr();
  auto untouched = clear_format_for_ranges(e.state, render_sheet, empty_region);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[formatting] clear_format_for_ranges: large range (200001 cells), using bulk mode\n");
  EXPECT_TRUE(untouched->first.empty());
  ASSERT_EQ(untouched->second.propertyChanges.size(), 1u);
  EXPECT_EQ(json::to_json_text(untouched->second.propertyChanges[0]).value(),
            R"({"sheetId":")" + e.hex() + R"(","cellId":"","row":200000,"col":5,"kind":"Removed"})");
  EXPECT_EQ(e.grid().cells().size(), cells_before);
}

TEST(RangeFormatting, EmptyRangesAndMissingSheets) {
  RenderEngine e(2, 2, {placed(0, 0, CellValue::number(1))});
  const SheetRange inverted[] = {{3, 0, 2, 0}, {0, 3, 0, 2}};
  testing::internal::CaptureStderr();
  auto nothing = set_format_for_ranges(e.state, render_sheet, inverted, bold());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(nothing->first.empty());
  EXPECT_TRUE(nothing->second.propertyChanges.empty());
  EXPECT_TRUE(set_format_for_ranges(e.state, render_sheet, {}, bold())->second.propertyChanges.empty());

  // A range beyond the sheet is refused before anything is written.
  const SheetRange beyond[] = {{0, 0, 0, 0}, {4'000'000'000u, 0, 4'000'000'000u, 0}};
  auto refused = set_format_for_ranges(e.state, render_sheet, beyond, bold());
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(display(refused.error()),
            "Invalid input: range (4000000000, 0) to (4000000000, 0) lies outside the sheet of 1048576 rows and "
            "16384 columns");
  EXPECT_EQ(own(e, cell_at(0, 0)), std::nullopt);
  const SheetRange last_cell[] = {{1'048'575, 16'383, 1'048'575, 16'383}};
  EXPECT_TRUE(clear_format_for_ranges(e.state, render_sheet, last_cell).has_value());
  const SheetRange past_last_column[] = {{0, 16'384, 0, 16'384}};
  EXPECT_FALSE(clear_format_for_ranges(e.state, render_sheet, past_last_column).has_value());

  auto missing = set_format_for_ranges(e.state, cell::SheetId(0x99), inverted, bold());
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(display(missing.error()), "Evaluation error: Sheet not found: SheetId(00000000-0000-0000-0000-000000000099)");
}

TEST(RangeFormatting, ClearingKeepsOtherPropertiesAndRemovesEmptyEntries) {
  RenderEngine e(1, 2, {placed(0, 0, CellValue::number(1)), placed(0, 1, CellValue::number(2))});
  e.own_format(cell_at(0, 0), bold());
  const SheetRange row[] = {{0, 0, 0, 1}};
  auto cleared = clear_format_for_ranges(e.state, render_sheet, row);
  EXPECT_EQ(cleared->first.size(), 2u);
  EXPECT_EQ(own(e, cell_at(0, 0)), std::nullopt);
  EXPECT_EQ(cleared->second.propertyChanges[1].kind, domain::ChangeKind::Removed);
  EXPECT_FALSE(cleared->second.propertyChanges[1].format.has_value());
}

TEST(RangeFormatting, CellsInRectFindsOnlyCellsWithIdentities) {
  RenderEngine e(3, 3, {placed(0, 0, CellValue::number(1)), placed(2, 2, CellValue::number(2))});
  EXPECT_EQ(cells_in_rect(e.grid(), 2, 2, 2, 2), (std::vector<TouchedCell>{{cell_at(2, 2), 2, 2}}));
  EXPECT_TRUE(cells_in_rect(e.grid(), 1, 1, 1, 1).empty());
  EXPECT_EQ(cells_in_rect(e.grid(), 0, 2, 0, 2).size(), 2u);
}

}  // namespace
}  // namespace zem::core::store
