#include <gtest/gtest.h>

#include "compute/core/src/mirror/src/snapshot.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/formats/format_resolution.hpp"
#include "compute/core/src/storage/tests/feature_doc.hpp"
#include "domain-types/src/cell_format_doc_map.hpp"

namespace zem::core::store {
namespace {

using value::CellValue;

CellFormat number_format(std::string text) {
  CellFormat f;
  f.numberFormat = std::move(text);
  return f;
}

// A sheet of 3 rows and 12 columns whose cells 0x100 + c sit at (0, c), with
// the mirror loaded from the same cells.
struct FormatDoc : FeatureDoc {
  mirror::DocMirror mirror;
  doc::GridIndex grid;
  static std::vector<domain::CellData> cells() {
    std::vector<domain::CellData> out;
    for (std::uint32_t c = 0; c < 12; ++c) out.push_back(cell_data(0x100 + c, 0, c, CellValue::number(c)));
    return out;
  }
  FormatDoc() : FeatureDoc(3, 12, cells()), grid(doc::grid_index_from_order(sheet, rows, cols, nullptr)) {
    EXPECT_TRUE(mirror::mirror_load_sheet(mirror, {hex(), "Data", 3, 12, cells()}).has_value());
  }
  void line_format(std::string_view entry, const std::string& line, const CellFormat& format) {
    put_map(entry, line, domain::cell_format_to_doc_map(format));
  }
  void own_format(std::uint32_t col, const CellFormat& format) {
    merge_cell_properties_format(doc(), handles.roots, sheet, id_text(0x100 + col), format);
  }
  CellFormat resolve(std::uint32_t row, std::uint32_t col, const doc::GridIndex* at = nullptr) {
    return resolve_cell_format(doc(), handles.roots, sheet, id_text(0x100 + col), row, col, std::nullopt,
                               at ? at : &grid);
  }
  // Column `from` refers to column `to` (first reference), after `others`.
  void refer(std::uint32_t from, std::uint32_t to, std::vector<parser::IdentityFormulaRef> others = {}) {
    others.push_back(parser::identity_ref::Cell{cell::CellId(0x100 + to)});
    mirror::mirror_set_cell_formula(mirror, cell::CellId(0x100 + from), parser::IdentityFormula{"f", others});
  }
  std::optional<std::string> shown(std::uint32_t col) {
    return resolve_display_format(
        cell::CellId(0x100 + col), mirror, doc(), handles.roots,
        [](cell::SheetId, std::uint32_t, std::uint32_t) { return std::optional<CellFormat>(); },
        [this](cell::SheetId) { return &grid; });
  }
};

TEST(FormatResolution, LayersFromDefaultToTheCellsOwn) {
  FormatDoc d;
  EXPECT_EQ(d.resolve(0, 0), default_cell_format());
  d.line_format("colFormats", d.cols[0], number_format("0.00"));
  d.line_format("rowFormats", d.rows[0], number_format("0%"));
  EXPECT_EQ(d.resolve(0, 0).numberFormat, "0%");
  EXPECT_EQ(d.resolve(1, 0).numberFormat, "0.00");
  d.own_format(0, number_format("0.000"));
  EXPECT_EQ(d.resolve(0, 0).numberFormat, "0.000");

  CellFormat bold;
  bold.bold = true;
  d.line_format("colFormats", d.cols[1], bold);
  CellFormat not_bold;
  not_bold.bold = false;
  d.own_format(1, not_bold);
  EXPECT_EQ(d.resolve(0, 1).bold, false);

  CellFormat tint;
  tint.fontColorTint = -0.25;
  d.line_format("rowFormats", d.rows[2], tint);
  CellFormat red;
  red.fontColor = "#FF0000";
  const CellFormat explicit_red = resolve_cell_format_explicit(d.doc(), d.handles.roots, d.sheet, 2, 2, std::nullopt,
                                                               red, &d.grid);
  EXPECT_EQ(explicit_red.fontColor, "#FF0000");
  EXPECT_EQ(explicit_red.fontColorTint, -0.25);

  // The extra layer lies over the lines and under the cell.
  const CellFormat extra = number_format("#,##0");
  EXPECT_EQ(resolve_cell_format(d.doc(), d.handles.roots, d.sheet, id_text(0x105), 1, 0, extra, &d.grid).numberFormat,
            "#,##0");
  EXPECT_EQ(resolve_cell_format(d.doc(), d.handles.roots, d.sheet, id_text(0x100), 0, 0, extra, &d.grid).numberFormat,
            "0.000");
}

TEST(FormatResolution, BordersAreReplacedWholeByTheUpperLayer) {
  // Row and column entries hold no borders; a caller's layer may.
  FormatDoc d;
  CellFormat boxed;
  boxed.borders.emplace().top.emplace().style = "thin";
  boxed.borders->left.emplace().style = "thin";
  CellFormat underlined;
  underlined.borders.emplace().bottom.emplace().style = "double";
  d.own_format(0, underlined);
  EXPECT_EQ(resolve_cell_format(d.doc(), d.handles.roots, d.sheet, id_text(0x100), 0, 0, boxed, &d.grid).borders,
            underlined.borders);
  EXPECT_EQ(resolve_cell_format(d.doc(), d.handles.roots, d.sheet, id_text(0x101), 0, 1, boxed, &d.grid).borders,
            boxed.borders);
}

TEST(FormatResolution, LinesBeyondTheGridOrWithoutOneAreSkipped) {
  FormatDoc d;
  d.line_format("colFormats", d.cols[0], number_format("0.00"));
  d.line_format("rowFormats", d.rows[0], number_format("0%"));
  const doc::GridIndex narrow = doc::grid_index_from_order(d.sheet, d.rows, {}, nullptr);
  EXPECT_EQ(resolve_axis_format(d.doc(), d.handles.roots, d.sheet, 1, 0, &narrow).numberFormat,
            default_cell_format().numberFormat);
  EXPECT_EQ(resolve_axis_format(d.doc(), d.handles.roots, d.sheet, 0, 0, &narrow).numberFormat, "0%");
  EXPECT_EQ(resolve_axis_format(d.doc(), d.handles.roots, d.sheet, 0, 0, nullptr), default_cell_format());
  d.put("colFormats", d.cols[3], "not a map");
  EXPECT_FALSE(read_col_format(d.doc(), d.handles.roots, d.sheet, 3, &d.grid).has_value());
  EXPECT_EQ(read_col_format(d.doc(), d.handles.roots, d.sheet, 0, &d.grid)->numberFormat, "0.00");
  EXPECT_FALSE(read_row_format(d.doc(), d.handles.roots, d.sheet, 7, &d.grid).has_value());
}

TEST(FormatResolution, FormulasShowTheNumberFormatTheyReferTo) {
  FormatDoc d;
  d.own_format(0, number_format("0.00%"));
  d.refer(1, 0);
  EXPECT_EQ(d.shown(1), "0.00%");
  d.refer(2, 1);  // through B, which has none
  EXPECT_EQ(d.shown(2), "0.00%");
  // A range before the cell is passed over; a range alone gives nothing.
  d.refer(3, 0, {parser::identity_ref::Range{cell::CellId(0x105), cell::CellId(0x106)}});
  mirror::mirror_set_cell_formula(d.mirror, cell::CellId(0x107),
                                  parser::IdentityFormula{"f", {parser::identity_ref::Range{cell::CellId(0x100),
                                                                                            cell::CellId(0x101)}}});
  EXPECT_EQ(d.shown(7), std::nullopt);
  EXPECT_EQ(d.shown(3), "0.00%");
  d.own_format(4, number_format("general"));
  d.refer(5, 4);
  EXPECT_EQ(d.shown(5), "general");
  d.refer(6, 6);
  EXPECT_EQ(d.shown(6), std::nullopt);
  EXPECT_EQ(d.shown(0), std::nullopt);  // no formula
}

TEST(FormatResolution, AtMostEightReferencesAreFollowed) {
  FormatDoc d;
  for (std::uint32_t c = 0; c < 8; ++c) d.refer(c, c + 1);
  d.own_format(8, number_format("0.00"));
  EXPECT_EQ(d.shown(0), "0.00");
  d.refer(8, 9);
  d.own_format(8, number_format("General"));
  d.own_format(9, number_format("0.00"));
  EXPECT_EQ(d.shown(0), std::nullopt);
  EXPECT_EQ(d.shown(1), "0.00");
}

TEST(FormatResolution, ImportedPositions) {
  const std::unordered_map<std::string, std::string> positions = {{"3:0", "abc"}};
  EXPECT_EQ(imported_cell_id_at(positions, 3, 0), "abc");
  EXPECT_EQ(imported_cell_id_at(positions, 0, 3), std::nullopt);
}

}  // namespace
}  // namespace zem::core::store
