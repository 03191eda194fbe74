#include "compute/core/src/mirror/src/snapshot.hpp"

#include <gtest/gtest.h>

#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

domain::CellData cell(std::uint64_t n, std::uint32_t row, std::uint32_t col, CellValue value) {
  return cell_data(CellRow{n, row, col, std::move(value)});
}

domain::SheetSnapshot sheet(std::uint64_t n, std::string name, std::vector<domain::CellData> cells,
                            std::uint32_t rows = 0, std::uint32_t cols = 0) {
  return domain::SheetSnapshot{uuid_text(sheet_id(n)), std::move(name), rows, cols, std::move(cells)};
}

DocMirror build(std::vector<domain::SheetSnapshot> sheets) {
  domain::WorkbookSnapshot snapshot;
  snapshot.sheets = std::move(sheets);
  auto mirror = build_doc_mirror(std::move(snapshot));
  EXPECT_TRUE(mirror.has_value()) << (mirror ? "" : display(mirror.error()));
  return mirror ? std::move(*mirror) : DocMirror{};
}

TEST(MirrorLoad, CellsValuesAndExtents) {
  DocMirror mirror = build({sheet(1, "Data", {cell(1, 0, 0, num(1)), cell(2, 3, 2, text("x")), cell(3, 6, 4, CellValue::null())})});
  const SheetId S = sheet_id(1);
  EXPECT_EQ(mirror.value_at(S, 0, 0), num(1));
  EXPECT_EQ(mirror.value_at(S, 3, 2), text("x"));
  EXPECT_EQ(mirror.cell_id_at(S, 6, 4), cell_id(3));
  EXPECT_EQ(mirror.sheet_of_cell(cell_id(2)), S);
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(2)), text("x"));
  const SheetMirror& s = *mirror.sheet(S);
  EXPECT_EQ(s.used_rows, 4u);  // the blank cell at row 6 does not count
  EXPECT_EQ(s.used_cols, 3u);
  EXPECT_EQ(s.row_extent, 7u);
  EXPECT_EQ(s.col_extent, 5u);
  EXPECT_EQ(column_values(mirror, S, 0).size(), 4u);
  EXPECT_EQ(mirror.dense_column(S, 1), nullptr);
  EXPECT_EQ(mirror.dense_column(S, 4), nullptr);
  EXPECT_EQ(s.dense_column_count(), 2u);
  expect_consistent(mirror);
}

TEST(MirrorLoad, EmptyAndBlankSheets) {
  DocMirror mirror = build({sheet(1, "Empty", {}, 100, 26), sheet(2, "Blank", {cell(1, 4, 3, CellValue::null())}, 100, 26)});
  const SheetMirror& empty = *mirror.sheet(sheet_id(1));
  EXPECT_EQ((std::array{empty.used_rows, empty.used_cols, empty.row_extent, empty.col_extent}),
            (std::array<std::uint32_t, 4>{0, 0, 100, 26}));
  EXPECT_TRUE(mirror.lacks_dense_columns(sheet_id(1)));
  const SheetMirror& blank = *mirror.sheet(sheet_id(2));
  EXPECT_EQ((std::array{blank.used_rows, blank.used_cols, blank.row_extent, blank.col_extent}),
            (std::array<std::uint32_t, 4>{0, 0, 5, 4}));
  EXPECT_TRUE(mirror.lacks_dense_columns(sheet_id(2)));
  EXPECT_EQ(mirror.cell_id_at(sheet_id(2), 4, 3), cell_id(1));
  EXPECT_EQ(mirror.position_of(sheet_id(2), cell_id(1)), (CellPosition{4, 3}));
  EXPECT_EQ(mirror.sheet_of_cell(cell_id(1)), sheet_id(2));
  EXPECT_EQ(mirror.used_rows(sheet_id(9)), std::nullopt);
  EXPECT_TRUE(mirror.lacks_dense_columns(sheet_id(9)));
  EXPECT_EQ(mirror.column_version(sheet_id(1), 3), 0u);
}

TEST(MirrorLoad, FormulaTextOrIdentityFormulaMakesANullCellNonBlank) {
  domain::CellData with_text = cell(1, 2, 0, CellValue::null());
  with_text.formula = "=A1";
  domain::CellData with_identity = cell(2, 5, 1, CellValue::null());
  with_identity.identityFormula = formula("{0}*2");
  DocMirror mirror = build({sheet(1, "F", {with_text, with_identity})});
  const SheetMirror& s = *mirror.sheet(sheet_id(1));
  EXPECT_EQ(s.used_rows, 6u);
  EXPECT_EQ(s.used_cols, 2u);
  EXPECT_EQ(column_values(mirror, sheet_id(1), 0), nulls(6));
  EXPECT_EQ(*mirror_cell_formula(mirror, cell_id(2)), formula("{0}*2"));
  EXPECT_EQ(mirror_cell_formula(mirror, cell_id(1)), nullptr);  // formula text is not kept
}

TEST(MirrorLoad, ArrayReferences) {
  struct Case {
    const char* ref;
    bool single;
    std::optional<SpillProjection> projection;
  };
  const Case cases[] = {
      {"B2:B2", true, std::nullopt},
      {"B2:D4", false, SpillProjection{cell_id(1), sheet_id(1), 1, 1, 3, 3}},
      {"$B$2:$C$2", false, SpillProjection{cell_id(1), sheet_id(1), 1, 1, 1, 2}},
      {"B2", false, std::nullopt},
      {"B2:D4:E5", false, std::nullopt},
      {"D4:B2", false, std::nullopt},      // corners out of order would claim a huge rectangle
      {"B2:XFE2", false, std::nullopt},    // beyond the last column
  };
  for (const Case& c : cases) {
    domain::CellData anchor = cell(1, 1, 1, num(1));
    anchor.arrayRef = c.ref;
    DocMirror mirror = build({sheet(1, "A", {anchor})});
    EXPECT_EQ(mirror.single_cell_array_anchors.contains(cell_id(1)), c.single) << c.ref;
    const SpillProjection* p = mirror.projections.find(cell_id(1));
    ASSERT_EQ(p != nullptr, c.projection.has_value()) << c.ref;
    if (p != nullptr) {
      EXPECT_EQ(*p, *c.projection) << c.ref;
    }
  }
}

TEST(MirrorLoad, ArrayReferenceOfABlankCellIsIgnored) {
  domain::CellData blank = cell(1, 1, 1, CellValue::null());
  blank.arrayRef = "B2:C3";
  DocMirror mirror = build({sheet(1, "A", {blank})});
  EXPECT_EQ(mirror.projections.find(cell_id(1)), nullptr);
}

// Dense columns cost memory by the values they hold, not by the rows those
// values sit at: a cell at the last row of every column, and a cell in the far
// corner of each of many sheets, load in a few kilobytes per cell.
TEST(MirrorLoad, CellsAtTheGridsFarRowsLoadInMemoryProportionalToTheirCount) {
  constexpr std::uint32_t kLastRow = 1'048'575, kLastCol = 16'383;
  struct Case {
    const char* name;
    std::uint32_t sheets;
    std::uint32_t cols_per_sheet;
  } cases[] = {{"one cell at the last row of each of 16,384 columns", 1, 16'384},
               {"1,000 sheets with one cell in their far corner", 1'000, 1}};
  for (const Case& c : cases) {
    std::vector<domain::SheetSnapshot> sheets;
    std::uint64_t n = 0;
    for (std::uint32_t s = 1; s <= c.sheets; ++s) {
      std::vector<domain::CellData> cells;
      for (std::uint32_t k = 0; k < c.cols_per_sheet; ++k) {
        ++n;
        cells.push_back(cell(n, kLastRow, kLastCol - k, num(double(n))));
      }
      sheets.push_back(sheet(s, "S" + std::to_string(s), std::move(cells), kLastRow + 1, kLastCol + 1));
    }
    DocMirror mirror = build(std::move(sheets));
    std::size_t bytes = 0;
    mirror.for_each_sheet([&](const SheetMirror& s) { bytes += s.dense_heap_bytes(); });
    EXPECT_LE(bytes, n * 3'000) << c.name;
    EXPECT_EQ(mirror.used_rows(sheet_id(c.sheets)), kLastRow + 1) << c.name;
    // The last sheet's first cell holds the far corner.
    EXPECT_EQ(mirror.value_at(sheet_id(c.sheets), kLastRow, kLastCol), num(double(n - c.cols_per_sheet + 1))) << c.name;
    EXPECT_EQ(mirror.value_at(sheet_id(c.sheets), kLastRow - 1, kLastCol), CellValue::null()) << c.name;
    EXPECT_EQ(mirror.dense_column(sheet_id(c.sheets), kLastCol)->size(), kLastRow + 1) << c.name;
    // Clearing the whole grid visits only the slots that hold values; the
    // cells keep their own values.
    mirror_clear_rect(mirror, sheet_id(c.sheets), 0, 0, kLastRow + 1, kLastCol + 1);
    EXPECT_EQ(mirror.value_at(sheet_id(c.sheets), kLastRow, kLastCol), CellValue::null()) << c.name;
    EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(n)), num(double(n))) << c.name;
  }
}

TEST(MirrorLoad, A1CellPositions) {
  struct Case {
    const char* text;
    std::optional<CellPosition> expected;
  };
  const Case cases[] = {
      {"$AB$10", CellPosition{9, 27}}, {"a1", CellPosition{0, 0}},  {"XFD1048576", CellPosition{1048575, 16383}},
      {"B+3", CellPosition{2, 1}},     {"A0", std::nullopt},         {"A", std::nullopt},
      {"1", std::nullopt},             {"A+", std::nullopt},         {"A1x", std::nullopt},
      {"A-1", std::nullopt},           {"A4294967297", std::nullopt}, {"", std::nullopt},
      // MWLQKWU is the last column a 32-bit count holds; later letters would wrap into the grid.
      {"MWLQKWU1", CellPosition{0, 4294967294u}}, {"MWLQKWV1", std::nullopt},
      {"AAAAAAAB1", std::nullopt},     {"FXSHRXXA1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(a1_cell_to_position(c.text), c.expected) << c.text;
}

TEST(MirrorLoad, LaterDuplicatesReplaceEarlierEntries) {
  // Cells 1 and 2 share a position; cell 3 appears twice.
  DocMirror mirror = build({sheet(1, "D", {cell(1, 0, 0, num(1)), cell(2, 0, 0, num(2)), cell(3, 4, 0, num(3)),
                                           cell(3, 2, 0, num(4))})});
  const SheetId S = sheet_id(1);
  EXPECT_EQ(mirror.cell_id_at(S, 0, 0), cell_id(2));
  EXPECT_EQ(mirror.value_at(S, 0, 0), num(2));
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(1)), num(1));
  EXPECT_EQ(mirror.position_of(S, cell_id(1)), (CellPosition{0, 0}));
  EXPECT_EQ(mirror.position_of(S, cell_id(3)), (CellPosition{2, 0}));
  EXPECT_EQ(*mirror_value_by_cell_id(mirror, cell_id(3)), num(4));
  EXPECT_EQ(mirror.value_at(S, 2, 0), num(4));
  EXPECT_EQ(mirror.value_at(S, 4, 0), num(3));  // the earlier entry's slot keeps its value
  EXPECT_EQ(mirror.sheet(S)->cell_count(), 3u);
  expect_consistent(mirror);
}

TEST(MirrorLoad, ReloadReplacesTheSheetWhole) {
  DocMirror mirror = build({sheet(1, "Old", {cell(1, 0, 0, num(1)), cell(2, 1, 0, num(2))})});
  ASSERT_TRUE(mirror_load_sheet(mirror, sheet(1, "New", {cell(2, 5, 5, num(9))})).has_value());
  EXPECT_EQ(mirror.sheet_count(), 1u);
  EXPECT_EQ(mirror.sheet(sheet_id(1))->name, "New");
  EXPECT_EQ(mirror.sheet_of_cell(cell_id(1)), std::nullopt);
  EXPECT_EQ(mirror.position_of(sheet_id(1), cell_id(2)), (CellPosition{5, 5}));
  EXPECT_EQ(mirror.value_at(sheet_id(1), 0, 0), CellValue::null());
  EXPECT_EQ(mirror.sheet_id_by_name("new"), sheet_id(1));
  expect_consistent(mirror);
}

TEST(MirrorLoad, SheetNamesSharingAKeyGoToTheLaterSheet) {
  DocMirror mirror = build({sheet(1, "\xC3\x85r", {}), sheet(2, "A\xCC\x8AR", {})});
  EXPECT_EQ(mirror.sheet_id_by_name("\xC3\xA5r"), sheet_id(2));
  EXPECT_EQ(mirror.sheet_ids_by_key.size(), 1u);
}

TEST(MirrorLoad, BadIdentitiesFailWithoutChangingTheMirror) {
  struct Case {
    domain::SheetSnapshot sheet;
    const char* message;
  };
  domain::CellData bad_cell = cell(2, 0, 0, num(1));
  bad_cell.cellId = "not-a-uuid";
  const Case cases[] = {
      {domain::SheetSnapshot{"Sheet1", "Bad", 0, 0, {}}, "UUID parse error: invalid character: found `S` at 1"},
      {sheet(3, "BadCell", {cell(1, 0, 0, num(1)), bad_cell}), "UUID parse error: invalid group count: expected 5, found 3"},
  };
  for (const Case& c : cases) {
    DocMirror mirror = build({sheet(1, "Keep", {cell(9, 0, 0, num(1))})});
    auto result = mirror_load_sheet(mirror, c.sheet);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(display(result.error()), c.message);
    EXPECT_EQ(mirror.sheet_count(), 1u);
    EXPECT_EQ(mirror.sheet_of_cell(cell_id(1)), std::nullopt);
    EXPECT_EQ(mirror.sheet_of_cell(cell_id(9)), sheet_id(1));
  }
}

TEST(MirrorLoad, CellOutsideTheGridFailsTheLoad) {
  for (auto [row, col] : {std::pair<std::uint32_t, std::uint32_t>{1048576, 0}, {0, 16384}, {4294967295u, 4294967295u}}) {
    domain::WorkbookSnapshot snapshot;
    snapshot.sheets.push_back(sheet(1, "Far", {cell(1, row, col, num(1))}));
    auto mirror = build_doc_mirror(std::move(snapshot));
    ASSERT_FALSE(mirror.has_value());
    EXPECT_EQ(mirror.error().kind, ComputeError::Kind::InvalidInput);
  }
}

TEST(MirrorBuild, NamesTablesPivotsAndRegions) {
  domain::WorkbookSnapshot snapshot;
  snapshot.sheets.push_back(sheet(1, "S", {}));
  snapshot.namedRanges.push_back(domain::NamedRangeDef{"Rate", NameScope::workbook(), formula("1"), "first"});
  snapshot.namedRanges.push_back(domain::NamedRangeDef{"RATE", NameScope::workbook(), formula("2"), "second"});
  snapshot.namedRanges.push_back(domain::NamedRangeDef{"Rate", NameScope::of_sheet(sheet_id(1)), formula("3"), {}});
  snapshot.tables.push_back(domain::TableDef{"Sales", {"Region", "Amount"}, sheet_id(1), 10, 3, 2, 1, true, false});
  snapshot.pivotTables.push_back(domain::PivotTableDef{.name = "P", .sheet = "s"});
  snapshot.dataTableRegions.push_back(domain::DataTableRegionDef{.sheet = "s", .startRow = 4});
  auto built = build_doc_mirror(snapshot);
  ASSERT_TRUE(built.has_value());
  DocMirror& mirror = *built;

  EXPECT_EQ(mirror.names.name_ids.size(), 2u);
  const auto& workbook_names = mirror.names.names_by_scope.find(NameScope::workbook())->value;
  EXPECT_EQ(workbook_names.find("rate")->value.raw_expression, "second");

  ASSERT_EQ(mirror.tables.size(), 1u);
  const TableRecord& t = mirror.tables[0];
  EXPECT_EQ(t.id, "Sales");
  EXPECT_EQ(t.displayName, "Sales");
  EXPECT_EQ(t.sheetId, "00000000000000ab0000000000000001");
  ASSERT_EQ(t.columns.size(), 2u);
  EXPECT_EQ(t.columns[1], (domain::TableColumn{"2", "Amount", 1, {}, {}, {}}));
  EXPECT_EQ(t.style, "TableStyleMedium2");
  EXPECT_EQ(t.range, (TableRange{2, 1, 10, 3}));
  EXPECT_TRUE(t.hasHeaderRow);
  EXPECT_FALSE(t.hasTotalsRow);
  EXPECT_TRUE(t.bandedRows);
  EXPECT_FALSE(t.bandedColumns);
  EXPECT_FALSE(t.emphasizeFirstColumn);
  EXPECT_FALSE(t.emphasizeLastColumn);
  EXPECT_TRUE(t.showFilterButtons);
  EXPECT_EQ(mirror.table_defs, snapshot.tables);  // corners kept as given
  EXPECT_EQ(mirror.pivot_defs, snapshot.pivotTables);
  EXPECT_EQ(mirror.data_table_regions, snapshot.dataTableRegions);
}

TEST(MirrorBuild, FirstFailingSheetFailsTheBuild) {
  domain::WorkbookSnapshot snapshot;
  snapshot.sheets.push_back(sheet(1, "Good", {cell(1, 0, 0, num(1))}));
  snapshot.sheets.push_back(domain::SheetSnapshot{"{bad}", "Bad", 0, 0, {}});
  auto mirror = build_doc_mirror(std::move(snapshot));
  ASSERT_FALSE(mirror.has_value());
  EXPECT_EQ(mirror.error().kind, ComputeError::Kind::UuidParse);
}

TEST(MirrorLoad, CellsWithIdentitiesAlreadyReadLoadAlike) {
  SheetLoad in{sheet_id(1), "Read", 0, 0, {}};
  in.cells.push_back(CellLoad{cell_id(1), 2, 1, CellValue::null(), std::nullopt, true, std::string("B3:C4")});
  in.cells.push_back(CellLoad{cell_id(2), 0, 0, num(5), formula("{0}"), false, std::nullopt});
  DocMirror mirror;
  ASSERT_TRUE(load_sheet(mirror, std::move(in)).has_value());
  EXPECT_EQ(mirror.sheet(sheet_id(1))->used_rows, 3u);  // formula text makes the Null cell count
  EXPECT_NE(mirror.projections.find(cell_id(1)), nullptr);
  EXPECT_EQ(*mirror_cell_formula(mirror, cell_id(2)), formula("{0}"));
  EXPECT_EQ(mirror.value_at(sheet_id(1), 0, 0), num(5));
}

}  // namespace
}  // namespace zem::core::mirror
