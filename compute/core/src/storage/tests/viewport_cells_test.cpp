// Collecting a viewport: one cell per position with its text, flags, style
// and conditional-format visuals, merges, and row and column sizes.

#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/render/viewport_cells.hpp"
#include "compute/core/src/storage/tests/render_engine.hpp"

namespace zem::core::store {
namespace {

using value::CellValue;
using wire::ViewportCellEntry;

wire::ViewportRenderData cells_of(RenderEngine& e, cell::SheetId sheet, std::uint32_t start_row, std::uint32_t start_col,
                                  std::uint32_t end_row, std::uint32_t end_col, std::uint16_t known, bool formulas) {
  auto data = build_viewport_cells(e.state, e.state.render, sheet, start_row, start_col, end_row, end_col, known, formulas);
  EXPECT_TRUE(data.has_value());
  return data ? std::move(*data) : wire::ViewportRenderData{};
}

const ViewportCellEntry& at(const wire::ViewportRenderData& data, std::uint32_t row, std::uint32_t col) {
  return data.cells.at((row - data.first_row) * data.column_span + (col - data.first_column));
}

TEST(ViewportCells, OneCellPerPositionWithTextsKindsAndValues) {
  RenderEngine e(3, 4,
                 {placed(0, 0, CellValue::number(1.5)), placed(0, 1, CellValue::text("hi")),
                  placed(0, 2, CellValue::boolean(false)), placed(0, 3, CellValue::error(value::CellErrorKind::Div0)),
                  placed(1, 0, CellValue::number(7))});
  e.own_format(cell_at(0, 0), number_format("0.00"));
  e.put("hiddenRows", "1", true);
  e.put("hiddenCols", "3", true);
  const auto data = cells_of(e, render_sheet, 0, 0, 3, 4, 0, false);
  ASSERT_EQ(data.cells.size(), 12u);  // the hidden row's cells included
  EXPECT_EQ(at(data, 0, 0).display_text, "1.50");
  EXPECT_EQ(at(data, 0, 0).flags, 1);
  EXPECT_EQ(at(data, 0, 0).value, 1.5);
  EXPECT_EQ(at(data, 0, 1).display_text, "hi");
  EXPECT_EQ(at(data, 0, 1).flags, 2);
  EXPECT_TRUE(std::isnan(at(data, 0, 1).value));
  EXPECT_EQ(at(data, 0, 2).display_text, "FALSE");
  EXPECT_EQ(at(data, 0, 2).flags, 3);
  EXPECT_EQ(at(data, 0, 2).value, 0.0);
  EXPECT_EQ(at(data, 0, 3).error_text, "#DIV/0!");
  EXPECT_EQ(at(data, 0, 3).flags, 4);
  EXPECT_EQ(at(data, 1, 0).display_text, "7");
  EXPECT_EQ(at(data, 2, 2).display_text, std::nullopt);  // no cell there
  EXPECT_EQ(at(data, 2, 2).flags, 0);
  EXPECT_TRUE(std::isnan(at(data, 2, 2).value));

  ASSERT_EQ(data.rows.size(), 3u);
  EXPECT_EQ(data.rows[1].hidden, true);
  EXPECT_EQ(data.rows[1].size, 0.0f);
  EXPECT_EQ(data.rows[0].size, 20.0f);
  EXPECT_EQ(data.columns[3].size, 0.0f);
  EXPECT_EQ(data.columns[0].size, 72.0f);
  EXPECT_TRUE(data.row_positions.empty());
  EXPECT_EQ(data.row_span, 3u);
  EXPECT_EQ(data.column_span, 4u);
  std::string bytes;
  EXPECT_TRUE(wire::encode_viewport_response(bytes, data, false, 0).has_value());
}

TEST(ViewportCells, SizesAndPositionsComeFromTheSheetLayout) {
  RenderEngine e(3, 2, {});
  layout::SheetLayout sizes{layout::LayoutIndex(3, 20), layout::LayoutIndex(2, 64)};
  sizes.rows.set_size(2, 30);
  sizes.rows.hide_index(0);
  e.state.layouts.emplace(render_sheet, std::move(sizes));
  e.put("hiddenRows", "1", true);
  const auto data = cells_of(e, render_sheet, 0, 1, 5, 2, 0, false);
  std::vector<float> row_sizes;
  for (const auto& row : data.rows) row_sizes.push_back(row.size);
  // Hidden in the layout, hidden in the document, an override, then past the count.
  EXPECT_EQ(row_sizes, (std::vector<float>{0, 0, 30, 20, 20}));
  EXPECT_EQ(data.row_positions.size(), 3u);  // up to the layout's count
  EXPECT_EQ(data.column_positions, (std::vector<double>{64}));
  EXPECT_EQ(data.columns[0].size, 64.0f);
}

TEST(ViewportCells, CoveredCellsOfAMergeShowItsTopLeft) {
  RenderEngine e(3, 3, {placed(0, 0, CellValue::number(5)), placed(1, 1, CellValue::number(9)),
                        placed(2, 2, CellValue::number(1))});
  e.merge(0, 0, 1, 1);
  const auto data = cells_of(e, render_sheet, 0, 0, 3, 3, 0, false);
  for (auto [row, col] : {std::pair{0u, 1u}, {1u, 0u}, {1u, 1u}}) {
    EXPECT_EQ(at(data, row, col).display_text, "5") << row << col;
    EXPECT_EQ(at(data, row, col).value, 5.0);
  }
  EXPECT_EQ(at(data, 2, 2).display_text, "1");
  ASSERT_EQ(data.merges.size(), 1u);
  EXPECT_EQ(data.merges[0].last_row, 1u);
  EXPECT_EQ(data.merges[0].last_column, 1u);
  // A rectangle beside the merge lists none.
  EXPECT_TRUE(cells_of(e, render_sheet, 2, 2, 3, 3, 0, false).merges.empty());
}

TEST(ViewportCells, FlagsAndFormulaTexts) {
  RenderEngine e(1, 5,
                 {placed(0, 0, CellValue::number(2)), placed(0, 1, CellValue::number(3)),
                  placed(0, 2, CellValue::number(4)), placed(0, 3, CellValue::number(5)), placed(0, 4, CellValue())});
  e.state.recalc.formula_texts[cell_at(0, 0)] = "=1+1";
  e.state.recalc.formula_texts[cell_at(0, 4)] = "=\"\"";
  mirror::mirror_set_cell_formula(e.state.mirror, cell_at(0, 3), parser::IdentityFormula{"f", {}});
  e.comment(cell_at(0, 0));
  e.sparkline(0, 1);
  e.hyperlink(cell_at(0, 2), "");
  const auto shown = cells_of(e, render_sheet, 0, 0, 1, 5, 0, true);
  EXPECT_EQ(at(shown, 0, 0).display_text, "=1+1");
  EXPECT_EQ(at(shown, 0, 0).flags, 1 | 0x08 | 0x10);
  EXPECT_EQ(at(shown, 0, 1).flags, 1 | 0x20);
  EXPECT_EQ(at(shown, 0, 2).flags, 1 | 0x40);  // an empty link still counts
  EXPECT_EQ(at(shown, 0, 3).display_text, "5");  // a formula known only to the mirror has no text
  EXPECT_EQ(at(shown, 0, 3).flags, 1 | 0x08);
  const auto values = cells_of(e, render_sheet, 0, 0, 1, 5, 0, false);
  EXPECT_EQ(at(values, 0, 0).display_text, "2");
  EXPECT_EQ(at(values, 0, 4).display_text, "");  // a formula cell yielding nothing
  EXPECT_EQ(at(values, 0, 4).flags, 0x08);
}

TEST(ViewportCells, FormatLayersConditionalStylesAndBorrowedNumberFormats) {
  RenderEngine e(3, 4, {placed(0, 0, CellValue::number(1)), placed(1, 0, CellValue::number(2)),
                        placed(0, 2, CellValue::number(0.5)), placed(2, 1, CellValue::number(3))});
  e.line_format(false, 0, number_format("0.0"));
  e.line_format(false, 2, number_format("0.0"));
  e.line_format(true, 0, number_format("0%"));
  e.own_format(cell_at(0, 0), number_format("0.000"));
  mirror::TableRecord table;
  table.sheetId = e.hex();
  table.range = {0, 0, 1, 1};
  table.hasHeaderRow = true;
  e.state.mirror.tables.push_back(table);
  // A formula cell without a number format shows the one of the cell it reads.
  mirror::mirror_set_cell_formula(e.state.mirror, cell_at(2, 1),
                                  parser::IdentityFormula{"f", {parser::identity_ref::Cell{cell_at(0, 0)}}});

  CfCellResult styled{1, 0};
  styled.style.emplace().backgroundColor = value::Rgba{255, 0, 0, 255};
  styled.data_bar = CfDataBarOutcome{};
  styled.data_bar->fill_percent = 40;
  styled.data_bar->color = value::Rgba{0, 0, 255, 255};
  CfCellResult icon_only{2, 3};
  icon_only.style.emplace().bold = true;
  icon_only.icon = CfIconOutcome{4, 1, false};
  e.state.render.cf_results[render_sheet][cell_position_key(1, 0)] = styled;
  e.state.render.cf_results[render_sheet][cell_position_key(2, 3)] = icon_only;

  const auto data = cells_of(e, render_sheet, 0, 0, 3, 4, 0, false);
  auto style = [&](std::uint32_t row, std::uint32_t col) { return data.styles.at(at(data, row, col).style_index); };
  EXPECT_EQ(style(0, 0).numberFormat, "0.000");         // the cell's own over everything
  EXPECT_EQ(at(data, 0, 0).display_text, "1.000");
  EXPECT_EQ(style(0, 2).numberFormat, "0%");            // the row over the column
  EXPECT_EQ(at(data, 0, 2).display_text, "50%");
  EXPECT_EQ(style(1, 0).numberFormat, "0.0");           // the column where no row format is
  EXPECT_EQ(style(1, 0).backgroundColor, "#ff0000");    // the conditional fill over the table's
  EXPECT_TRUE(style(0, 0).backgroundColor.has_value());  // the table's header fill under the cell's own
  EXPECT_EQ(style(0, 0).bold, true);
  EXPECT_FALSE(style(0, 1).backgroundColor.has_value());  // no cell there: lines only
  EXPECT_EQ(at(data, 2, 1).display_text, "3.000");       // borrowed through the formula
  ASSERT_TRUE(at(data, 1, 0).data_bar.has_value());
  EXPECT_EQ(at(data, 1, 0).data_bar->fill_percent, 40.0f);
  EXPECT_EQ(at(data, 1, 0).data_bar->color, 0x0000ffffu);
  EXPECT_TRUE(at(data, 1, 0).has_visual);
  // A position without a cell gets the icon but not the conditional style.
  ASSERT_TRUE(at(data, 2, 3).icon.has_value());
  EXPECT_EQ(at(data, 2, 3).icon->icon_set, 4);
  EXPECT_TRUE(at(data, 2, 3).icon->hide_value);
  EXPECT_FALSE(style(2, 3).bold.has_value() && *style(2, 3).bold);
  EXPECT_FALSE(at(data, 0, 0).has_visual);
}

TEST(ViewportCells, PaletteGrowsOnlyWithNewStyles) {
  RenderEngine e(2, 2, {placed(0, 0, CellValue::number(1))});
  e.own_format(cell_at(0, 0), bold());
  const auto first = cells_of(e, render_sheet, 0, 0, 2, 2, 0, false);
  EXPECT_EQ(first.styles.size(), 2u);
  const auto again = cells_of(e, render_sheet, 0, 0, 2, 2,
                                          std::uint16_t(first.styles.size()), false);
  EXPECT_TRUE(again.styles.empty());
  EXPECT_EQ(at(again, 0, 0).style_index, at(first, 0, 0).style_index);
}

TEST(ViewportCells, SheetWithoutGridIndexAndEmptyRectangles) {
  RenderEngine e(2, 2, {placed(0, 0, CellValue::number(1))});
  const auto data = cells_of(e, cell::SheetId(0x99), 0, 0, 2, 2, 0, false);
  ASSERT_EQ(data.cells.size(), 4u);
  for (const auto& cell : data.cells) {
    EXPECT_EQ(cell.flags, 0);
    EXPECT_EQ(cell.style_index, 0);
    EXPECT_FALSE(cell.display_text.has_value());
  }
  ASSERT_EQ(data.styles.size(), 1u);
  const auto empty = cells_of(e, render_sheet, 2, 2, 1, 5, 0, false);
  EXPECT_TRUE(empty.cells.empty());
  EXPECT_TRUE(empty.rows.empty());
  EXPECT_EQ(empty.columns.size(), 3u);
  EXPECT_EQ(empty.row_span, 0u);
  EXPECT_EQ(empty.column_span, 3u);
}

TEST(ViewportCells, RectanglesLargerThanASheetOrTheCellLimitAreRefused) {
  RenderEngine e(1, 1, {});
  struct Case {
    std::uint32_t rows, cols;
    bool accepted;
  };
  for (const Case c : {Case{1'048'576, 0, true}, Case{1, 16'384, true}, Case{1'048'577, 0, false},
                       Case{0, 16'385, false}, Case{1025, 1024, false}, Case{4'000'000'000u, 0, false}}) {
    auto data = build_viewport_cells(e.state, e.state.render, render_sheet, 0, 0, c.rows, c.cols, 0, false);
    EXPECT_EQ(data.has_value(), c.accepted) << c.rows << "x" << c.cols;
    if (!data)
      EXPECT_EQ(display(data.error()), fmt::format("Invalid input: viewport of {} rows by {} columns exceeds 1048576 "
                                                   "rows, 16384 columns or 1048576 cells",
                                                   c.rows, c.cols));
  }
}

TEST(ViewportCells, CommentReferencesThatAreNoIdentityAreIgnored) {
  RenderEngine e(1, 1, {placed(0, 0, CellValue::number(1))});
  for (const char* ref : {"+1a", "", "+", "-", "xyz", "1ffffffffffffffffffffffffffffffff", "1a"}) {
    auto txn = e.doc().write();
    txn.insert_map(e.feature(txn, "comments"), std::string("k") + ref, {{"cellRef", std::string(ref)}});
  }
  const auto cells = commented_cells(e.doc(), e.sheets(), render_sheet);
  EXPECT_EQ(cells.size(), 1u);
  EXPECT_TRUE(cells.contains(cell::CellId(0x1a)));
  EXPECT_EQ(comment_cell_refs(e.doc(), e.sheets(), render_sheet).size(), 7u);
}

}  // namespace
}  // namespace zem::core::store
