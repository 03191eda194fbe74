#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/hydration/hydrate_sheet.hpp"
#include "compute/core/src/storage/src/hydration/imported_style.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::ImportedCellStyle;
using domain::ImportedSheet;
using value::CellValue;

std::string hex(doc::u128 id) { return std::string(doc::id_hex(id).view()); }

std::string format_json(const ImportedCellStyle& style) {
  return *json::to_json_text(imported_style_to_cell_format(style));
}

TEST(ImportedStyle, GroupsCopyAndDiagonalsSetOnlyTheirFlags) {
  EXPECT_EQ(format_json({}), "{}");
  ImportedCellStyle style;
  style.font = ImportedCellStyle::Font{.name = "Arial", .size = 10.5f, .bold = true};
  style.border = ImportedCellStyle::Border{.diagonal = domain::CellBorderSide{.style = "thin"},
                                           .direction = ImportedCellStyle::Diagonal::up};
  style.protection = ImportedCellStyle::Protection{.locked = false};
  style.alignment = ImportedCellStyle::Alignment{.textRotation = -45, .wrapText = true};
  style.numberFormat = "0.00";
  EXPECT_EQ(format_json(style),
            R"({"fontFamily":"Arial","fontSize":10.5,"bold":true,"wrapText":true,"textRotation":-45,)"
            R"("numberFormat":"0.00","borders":{"diagonal":{"style":"thin"},"diagonalUp":true},"locked":false})");
  style = {};
  style.border = ImportedCellStyle::Border{.direction = ImportedCellStyle::Diagonal::both};
  EXPECT_EQ(format_json(style), R"({"borders":{"diagonalUp":true,"diagonalDown":true}})");
  style.border->direction = ImportedCellStyle::Diagonal::none;
  EXPECT_EQ(format_json(style), R"({"borders":{}})");
  style = {};
  style.fill = ImportedCellStyle::Fill{.backgroundColorTint = 0.5, .backgroundColor = "#FF0000", .patternType = "solid"};
  EXPECT_EQ(format_json(style), R"({"backgroundColor":"#FF0000","backgroundColorTint":0.5,"patternType":"solid"})");
}

struct Hydrated {
  doc::DocHandles handles = doc::create_doc_schema();
  HydratedSheet result;
  Hydrated(const ImportedSheet& sheet, std::span<const ImportedCellStyle> styles = {}) {
    doc::IdentityGenerator generator(0, 1);
    auto txn = handles.doc->write();
    result = hydrate_sheet(txn, handles.roots.sheets, *doc::sheet_order_array(txn, handles.roots.workbook), sheet,
                           styles, generator);
  }
  ydoc::Value get(std::string_view child, std::string_view key) {
    const auto txn = handles.doc->read();
    return txn.get(*doc::sheet_sub_map(txn, handles.roots.sheets, hex(result.sheet.value), child), key);
  }
  std::vector<std::string> order(std::string_view key) {
    const auto txn = handles.doc->read();
    auto sheet = doc::sheet_map(txn, handles.roots.sheets, hex(result.sheet.value));
    return doc::read_string_array(txn, *txn.get(*sheet, key).array());
  }
  std::size_t size(std::string_view child) {
    const auto txn = handles.doc->read();
    return txn.entries(*doc::sheet_sub_map(txn, handles.roots.sheets, hex(result.sheet.value), child)).size();
  }
};

TEST(Hydration, IdentitiesComeSheetRowsColumnsThenCells) {
  Hydrated empty(ImportedSheet{.name = "Empty", .rowCount = 3, .colCount = 2});
  EXPECT_EQ(empty.result.sheet, cell::SheetId(1));
  EXPECT_EQ(empty.order("rowOrder"), (std::vector{hex(2), hex(3), hex(4)}));
  EXPECT_EQ(empty.order("colOrder"), (std::vector{hex(5), hex(6)}));
  EXPECT_EQ(empty.size("cells"), 0u);
  EXPECT_TRUE(empty.result.cells.empty());
  EXPECT_EQ(*empty.get("meta", "rows").number(), 3.0);
  EXPECT_EQ(read_sheet_order_in(empty.handles.doc->read(), empty.handles.roots.workbook), std::vector{cell::SheetId(1)});

  ImportedSheet sheet{.name = "Data", .rowCount = 1, .colCount = 1};
  sheet.cells.push_back({.row = 0, .col = 0, .value = CellValue::null(), .formula = "SUM(B1:B2)"});
  sheet.cells.push_back({.row = 0, .col = 1, .value = CellValue::text("x")});
  Hydrated cells(sheet);
  EXPECT_EQ(cells.result.cells, (std::vector{cell::CellId(4), cell::CellId(5)}));
  EXPECT_EQ(read_cell_entry(*cells.handles.doc, cells.handles.roots, cells.result.sheet, cell::CellId(4)),
            (CellEntry{"=SUM(B1:B2)", CellValue::null(), std::nullopt}));
  EXPECT_EQ(cells.get("cells", hex(4)).map().has_value(), true);
}

TEST(Hydration, SizesAndHiddenLinesFollowTheDefaults) {
  ImportedSheet sheet{.name = "Sizes", .rowCount = 5, .colCount = 6, .visibility = ImportedSheet::Visibility::veryHidden,
                      .defaultRowHeight = 15.005};
  sheet.rows = {{.row = 0, .height = 15.0, .customHeight = true},
                {.row = 1, .height = 15.0},
                {.row = 2, .height = 0.0, .hidden = true},
                {.row = 3, .height = 0.0},
                {.row = 4, .height = 22.5, .descent = 3.75, .customFormat = true},
                {.row = 9, .height = 30.0, .hidden = true},
                {.row = 11, .height = 15.0, .descent = std::nan("")}};
  sheet.columns = {{.col = 2, .width = 8.43, .bestFit = true}, {.col = 5, .width = 20.0, .bestFit = true}};
  Hydrated h(sheet);
  const std::size_t rows = 2;  // the first row identity
  EXPECT_EQ(h.get("rowHeights", hex(rows + 0)).number(), 15.0);
  EXPECT_TRUE(h.get("rowHeights", hex(rows + 1)).absent());
  EXPECT_EQ(h.get("rowHeights", hex(rows + 2)).number(), 0.0);
  EXPECT_TRUE(h.get("rowHeights", hex(rows + 3)).absent());
  EXPECT_EQ(h.size("rowHeights"), 3u);
  EXPECT_EQ(h.get("hiddenRows", "9").boolean(), true);
  EXPECT_EQ(*h.get("meta", "colBestFit").text(), "[2,5]");
  EXPECT_TRUE(h.get("meta", "colCustomWidth").absent());
  EXPECT_EQ(*h.get("meta", "rowCustomFormat").text(), "[4]");
  EXPECT_EQ(*h.get("meta", "rowDescents").text(), "[[4,3.75],[11,null]]");
  EXPECT_TRUE(h.get("meta", "defaultRowHeight").absent());
  EXPECT_EQ(h.get("meta", "hidden").boolean(), true);
  EXPECT_EQ(h.get("meta", "veryHidden").boolean(), true);
  EXPECT_EQ(h.get("colWidths", hex(7 + 5)).number(), 20.0);
  EXPECT_EQ(h.size("colWidths"), 1u);

  sheet.defaultRowHeight = 15.02;
  EXPECT_EQ(Hydrated(sheet).get("meta", "defaultRowHeight").number(), 15.02);
}

TEST(Hydration, FormatsAndPropertiesReadBackThroughTheStores) {
  std::vector<ImportedCellStyle> styles(4);
  styles[3].font = ImportedCellStyle::Font{.italic = true};
  styles[2].fill = ImportedCellStyle::Fill{.backgroundColor = "#00FF00"};
  ImportedSheet sheet{.name = "Styled", .rowCount = 2, .colCount = 2};
  sheet.rowStyles = {{.position = 1, .style = 2}, {.position = 0, .style = 4}, {.position = 7, .style = 2}};
  sheet.colStyles = {{.position = 0, .style = 3}};
  sheet.cells = {{.row = 0, .col = 0, .value = CellValue::number(1), .style = 3},
                 {.row = 0, .col = 1, .value = CellValue::number(2), .style = 3, .cellMetadata = true},
                 {.row = 1, .col = 0, .value = CellValue::number(3), .originalValue = "3.0"},
                 {.row = 1, .col = 1, .value = CellValue::number(4), .style = 1, .sharedStringIndex = 7,
                  .originalValue = "a\"b"}};
  Hydrated h(sheet, styles);
  const auto& ids = h.result.cells;
  EXPECT_EQ(*h.get("properties", hex(ids[0].value)).text(), R"({"s":3})");
  EXPECT_EQ(*h.get("properties", hex(ids[1].value)).text(), R"({"s":3,"cm":true})");
  EXPECT_TRUE(h.get("properties", hex(ids[2].value)).absent());
  EXPECT_EQ(*h.get("properties", hex(ids[3].value)).text(), R"({"s":1,"sstIndex":7,"originalValue":"a\"b"})");
  EXPECT_EQ(h.size("rowFormats"), 1u);

  const auto txn = h.handles.doc->read();
  const std::string first_row = h.order("rowOrder")[1];
  auto row_format = *doc::sheet_sub_map(txn, h.handles.roots.sheets, hex(h.result.sheet.value), "rowFormats");
  CellFormat green;
  green.backgroundColor = "#00FF00";
  EXPECT_EQ(decode_compact_format(txn, *txn.get(row_format, first_row).map()), green);
  EXPECT_EQ(txn.get(*txn.get(row_format, first_row).map(), "xi").number(), 2.0);
}

TEST(Hydration, TheLaterOfTwoCellsAtOnePositionTakesTheProperties) {
  struct Case {
    std::vector<std::uint32_t> cols;  // row 0; cell i has style i + 1
    std::vector<const char*> texts;   // the properties under cell i's identity, "" for none
  };
  const Case cases[] = {
      {{0, 0, 1}, {"", R"({"s":2})", R"({"s":3})"}},  // the second of two at one position
      {{1, 0, 0}, {R"({"s":1})", "", R"({"s":3})"}},  // out of order
      {{1, 0, 2}, {R"({"s":1})", R"({"s":2})", R"({"s":3})"}},
  };
  for (const Case& c : cases) {
    ImportedSheet sheet{.name = "Twice", .rowCount = 1, .colCount = 3};
    for (std::uint32_t i = 0; i < c.cols.size(); ++i)
      sheet.cells.push_back({.row = 0, .col = c.cols[i], .value = CellValue::number(i), .style = i + 1});
    Hydrated h(sheet);
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      const ydoc::Value stored = h.get("properties", hex(h.result.cells[i].value));
      EXPECT_EQ(stored.text() ? *stored.text() : "", c.texts[i]) << i;
    }
  }
}

}  // namespace
}  // namespace zem::core::store
