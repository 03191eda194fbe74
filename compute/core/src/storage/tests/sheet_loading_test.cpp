#include <gtest/gtest.h>

#include "compute/core/src/storage/src/cells/batch_ref_resolver.hpp"
#include "compute/core/src/storage/src/engine/sheet_lifecycle.hpp"
#include "compute/core/src/storage/src/engine/write_path.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "compute/core/src/storage/src/sheet/sheet_loading.hpp"
#include "compute/core/src/storage/tests/engine_fixture.hpp"

namespace zem::core::store::testing {
namespace {

using SheetLoading = EngineFixture;

TEST_F(SheetLoading, LoadsPositionedCellsWithFormulasAndSkipsDanglingOnes) {
  put({{"A1", "3"}, {"B2", "=A1"}});
  {
    auto txn = state->document.doc->write();
    auto map = *doc::sheet_map(txn, state->document.roots.sheets, id_text(kSheet1.value));
    txn.set(*txn.get(map, doc::key::cell_pos).map(), id_text(0x77), id_text(0x12345) + ":" + id_text(0x1));
  }
  auto snapshot = load_sheet_cells(*state->document.doc, state->document.roots, kSheet1);
  ASSERT_TRUE(snapshot.has_value());
  EXPECT_EQ(snapshot->name, "Sheet1");
  EXPECT_EQ(snapshot->rows, 10u);
  EXPECT_EQ(snapshot->cols, 5u);
  ASSERT_EQ(snapshot->cells.size(), 2u);
  for (const domain::CellData& cell : snapshot->cells) {
    if (cell.row == 1) {
      EXPECT_EQ(*cell.formula, "=A1");
    } else {
      EXPECT_EQ(cell.value, num(3));
    }
  }
  EXPECT_FALSE(load_sheet_cells(*state->document.doc, state->document.roots, cell::SheetId(0x5)).has_value());
}

TEST_F(SheetLoading, SheetWithoutOrdersHasDefaultSizeAndFreshLines) {
  {
    auto txn = state->document.doc->write();
    auto map = *doc::sheet_map(txn, state->document.roots.sheets, id_text(kSheet2.value));
    txn.remove(map, doc::key::row_order);
    txn.remove(map, doc::key::col_order);
  }
  auto snapshot = load_sheet_cells(*state->document.doc, state->document.roots, kSheet2);
  EXPECT_EQ(snapshot->rows, 100u);
  EXPECT_EQ(snapshot->cols, 26u);
  EXPECT_TRUE(snapshot->cells.empty());
  snapshot->cells.push_back(cell_data(1, 2, 3, num(1)));
  snapshot->cells.back().cellId = "00000000-0000-0000-0000-000000000001";
  snapshot->cells.push_back(cell_data(2, 4, 4, num(1)));
  snapshot->cells.back().cellId = "cell-7";
  doc::GridIndex index = load_grid_index(*state->document.doc, state->document.roots, kSheet2, *snapshot,
                                         state->grid_identities);
  EXPECT_EQ(index.row_count(), 100u);
  EXPECT_EQ(index.col_count(), 26u);
  EXPECT_EQ(index.cell_at(2, 3), cell::CellId(1));
  EXPECT_FALSE(index.cell_at(4, 4).has_value());
}

TEST_F(SheetLoading, PositionLookupFallsBackToTheDocument) {
  put({{"B3", "1"}});
  const cell::CellId b3 = *doc_cell_id("B3");
  doc::remove_cell_id(state->grid_indexes.at(kSheet1), b3);
  EXPECT_EQ(cell_id_at_cached(*state->document.doc, state->document.roots, state->grid_indexes, kSheet1, 2, 1), b3);
  EXPECT_FALSE(cell_id_at_cached(*state->document.doc, state->document.roots, state->grid_indexes, kSheet1, 2, 2));
  const LineKeys keys = row_col_id_keys(state->grid_indexes, kSheet1);
  EXPECT_EQ(keys.rows.size(), 10u);
  EXPECT_TRUE(row_col_id_keys(state->grid_indexes, cell::SheetId(0x5)).cols.empty());
}

TEST_F(SheetLoading, BatchReferencesPrintAtThePositionsTheBatchGivesThem) {
  put({{"A1", "1"}, {"B1", "2"}});
  const cell::CellId a1 = *doc_cell_id("A1"), b1 = *doc_cell_id("B1");
  FlatMap<cell::CellId, parser::CellAddress> placed;
  placed[a1] = parser::CellAddress{kSheet1, 4, 2};
  const BatchRefResolver resolver(state->mirror, kSheet1, placed);
  const parser::IdentityFormula formula{
      "{0}+{1}", {parser::identity_ref::Cell{a1}, parser::identity_ref::Cell{b1}}, false, false};
  EXPECT_EQ(parser::format_ref_a1(formula, resolver, false), "=C5+B1");
  const parser::IdentityFormula column{"SUM({0})", {parser::identity_ref::FullCol{7, false, std::nullopt}}, false, false};
  EXPECT_EQ(parser::format_ref_a1(column, resolver, false), "=SUM(#REF!)");
  EXPECT_EQ(resolver.sheet_name(kSheet2), "Sheet2");
  EXPECT_FALSE(resolver.sheet_name(cell::SheetId(0x5)).has_value());
}

TEST_F(SheetLoading, SheetFormulasAreRegisteredOnceTheSheetIsInTheMirror) {
  domain::SheetSnapshot bad{"nope", "Bad", 10, 5, {}};
  const ComputeError error = register_sheet_formulas(*state, bad).error();
  EXPECT_EQ(error.kind, ComputeError::Kind::UuidParse);

  put({{"A1", "20"}});
  auto snapshot = *load_sheet_cells(*state->document.doc, state->document.roots, kSheet1);
  snapshot.cells.push_back(cell_data(0xF1, 0, 1, CellValue()));
  snapshot.cells.back().formula = std::string("=A1+1");
  ASSERT_TRUE(register_sheet_formulas(*state, snapshot).has_value());
  EXPECT_TRUE(state->recalc.formulas.contains(cell::CellId(0xF1)));
}

TEST(SheetLayoutSizes, DefaultColumnWidthInPixels) {
  const std::pair<double, double> cases[] = {{8.43, 72}, {8.375, 72}, {1, 13}, {10, 85}, {0, 0}, {-2, 0}};
  for (auto [chars, px] : cases) EXPECT_EQ(column_width_px(chars), px) << chars;
}

TEST_F(SheetLoading, LayoutHidesRowsBelowTheCountOnly) {
  hide_rows_in_doc(*state->document.doc, state->document.roots.sheets, kSheet1, std::vector<std::uint32_t>{0, 5, 10});
  EXPECT_EQ(read_hidden_rows(*state->document.doc, state->document.roots.sheets, kSheet1),
            (std::vector<std::uint32_t>{0, 5, 10}));
  layout::SheetLayout layout = build_sheet_layout(*state->document.doc, state->document.roots, kSheet1, 10, 5);
  EXPECT_TRUE(layout.rows.is_hidden(5));
  EXPECT_FALSE(layout.rows.is_hidden(10));
  EXPECT_EQ(layout.rows.default_size(), 20.0);
  EXPECT_EQ(layout.cols.default_size(), 72.0);
}

TEST(ChangedCellsPatch, EachViewportGetsTheChangedCellsOfItsSheetInsideIt) {
  domain::RecalcResult result;
  auto add = [&](cell::SheetId sheet, std::uint32_t row, std::uint32_t col) {
    domain::ChangedCell c;
    c.cellId = id_text(row * 100 + col + 1);
    c.sheetId = id_text(sheet.value);
    c.row = row;
    c.col = col;
    c.value = num(1);
    result.changedCells.push_back(c);
  };
  add(kSheet1, 0, 0);
  add(kSheet2, 50, 50);
  add(kSheet2, 1, 1);
  const ViewportRegistry viewports = {
      {"one", {kSheet1, 0, 0, 10, 10}}, {"two", {kSheet2, 0, 0, 10, 10}}, {"none", {cell::SheetId(0x5), 0, 0, 10, 10}}};
  const std::string patch = encode_changed_cells_patch(result, viewports);
  ASSERT_GE(patch.size(), 2u);
  EXPECT_EQ(std::uint8_t(patch[0]) | std::uint8_t(patch[1]) << 8, 2);
  EXPECT_EQ(patch.substr(3, 3), "one");

  // The second entry holds only (1, 1): (50, 50) lies outside its rectangle.
  domain::RecalcResult only_inside;
  only_inside.changedCells.push_back(result.changedCells[2]);
  std::string expected;
  ASSERT_TRUE(wire::encode_viewport_cells(expected, only_inside, id_text(kSheet2.value), {0, 0, 9, 9}, std::nullopt,
                                          nullptr));
  EXPECT_NE(patch.find(expected), std::string::npos);
}

TEST_F(SheetLoading, ASecondPatchWithoutANewResultIsEmpty) {
  put({{"A1", "1"}});
  state->viewports["v"] = {kSheet1, 0, 0, 10, 5};
  EXPECT_GT(build_changed_cells_patch(*state).size(), 2u);
  EXPECT_EQ(build_changed_cells_patch(*state), std::string(2, '\0'));
  put({{"A1", "2"}}, kSheet2);
  EXPECT_EQ(build_changed_cells_patch(*state), std::string("\x00\x00", 2));
}

}  // namespace
}  // namespace zem::core::store::testing
