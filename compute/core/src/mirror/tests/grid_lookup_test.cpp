#include <gtest/gtest.h>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/spill_area.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"

namespace zem::core::mirror {
namespace {

using namespace testing;

const SheetId S = sheet_id(1);

std::optional<CellValue> value_at(const DocMirror& m, std::uint32_t row, std::uint32_t col) {
  const CellValue* v = cell_value_at(m, S, row, col);
  return v ? std::optional(*v) : std::nullopt;
}

TEST(GridLookup, ValuesFallBackBetweenRecordsAndDenseSlots) {
  DocMirror m;
  load(m, sheet_load(1, "Data", {{1, 0, 0, num(1)}, {2, 1, 0, CellValue()}, {3, 2, 0, text("x")}}));
  SheetMirror& sheet = *m.sheet(S);
  EXPECT_TRUE(sheet.values_all_in_slots());
  // A slot whose record is empty but whose dense slot was filled apart from it.
  sheet.store_slot(sheet.column_for_row(0, 1), 0, 1, num(5));
  // A dense slot without any cell.
  sheet.store_slot(sheet.column_for_row(1, 4), 1, 4, text("loose"));
  mirror_write_cell(m, S, cell_id(4), 3, 0, CellValue(), formula("=A1"));
  mirror_write_cell(m, S, cell_id(5), 0, 2, CellValue::array({num(7), num(8), num(9), num(1), num(2), num(3)}, 3),
                    formula("=SEQ()"));
  mirror_write_cell(m, S, cell_id(6), 1, 2, CellValue::array({}, 0), formula("=E()"));
  mirror_write_cell(m, S, cell_id(7), 5, 0, CellValue(), std::nullopt);
  EXPECT_TRUE(sheet.values_all_in_slots());
  // A formula cell holding nothing whose slot was filled apart from it.
  sheet.store_slot(sheet.column_for_row(0, 3), 0, 3, num(8));
  EXPECT_FALSE(sheet.values_all_in_slots());

  const struct {
    std::uint32_t row, col;
    std::optional<CellValue> value;
  } cases[] = {
      {0, 0, num(1)},      {1, 0, num(5)},        {2, 0, text("x")}, {4, 1, text("loose")},
      {3, 0, CellValue()}, {0, 2, num(7)},        {1, 2, std::nullopt}, {9, 9, std::nullopt},
      {5, 0, CellValue()}, {3, 1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(value_at(m, c.row, c.col), c.value) << c.row << "," << c.col;
  EXPECT_EQ(*cell_value_by_id(m, cell_id(2)), num(5));
  EXPECT_EQ(*cell_value_by_id(m, cell_id(5)), num(7));
  EXPECT_EQ(cell_value_by_id(m, cell_id(6)), nullptr);
  EXPECT_EQ(cell_value_by_id(m, cell_id(99)), nullptr);
  EXPECT_TRUE(is_formula_cell(m, S, 3, 0));
  EXPECT_FALSE(is_formula_cell(m, S, 0, 0));
  EXPECT_EQ(cell_position(m, cell_id(3)), (CellPosition{2, 0}));
  mirror_remove_cell(m, cell_id(4));
  EXPECT_TRUE(sheet.values_all_in_slots());
}

TEST(GridLookup, UnknownSheetAnswersNothing) {
  DocMirror m;
  load(m, sheet_load(1, "Data", {{1, 0, 0, num(1)}}));
  MirrorGridLookup grid(m);
  SheetId other = sheet_id(9);
  EXPECT_EQ(grid.cell_value_at(other, 0, 0), nullptr);
  EXPECT_EQ(grid.row_count(other), std::nullopt);
  EXPECT_EQ(grid.column_values(other, 0), nullptr);
  EXPECT_TRUE(grid.has_no_dense_columns(other));
  EXPECT_FALSE(row_is_hidden(m, other, 0));
  EXPECT_EQ(grid.column_version(other, 0), 0u);
  EXPECT_EQ(grid.column_version(S, 3), 0u);
  mirror_write_cell(m, S, cell_id(2), 0, 3, num(2), std::nullopt);
  EXPECT_EQ(grid.column_version(S, 3), 1u);
  EXPECT_EQ(grid.row_count(S), 1u);
  EXPECT_EQ(grid.column_count(S), 4u);
}

TEST(GridLookup, SheetNamesMatchByKeyThenWithCharacterReferencesDecoded) {
  DocMirror m;
  load(m, sheet_load(1, "sales", {}));
  load(m, sheet_load(2, "R&D", {}));
  load(m, sheet_load(3, "'q'", {}));
  const struct {
    const char* name;
    std::optional<SheetId> id;
  } cases[] = {{"SALES", sheet_id(1)},     {"R&amp;D", sheet_id(2)}, {"R&#38;D", sheet_id(2)},
               {"'sales'", std::nullopt},  {"'q'", sheet_id(3)},     {"nope", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(m.sheet_id_by_name(c.name), c.id) << c.name;
}

TEST(GridLookup, PivotAreasIncludeBordersAndTheFirstWins) {
  DocMirror m;
  load(m, sheet_load(1, "Data", {}));
  domain::PivotTableDef a, b;
  a.name = "first";
  a.sheet = uuid_text(S);
  a.startRow = 2, a.endRow = 5, a.startCol = 1, a.endCol = 3;
  b = a;
  b.name = "second";
  b.startRow = 0;
  m.pivot_defs = {a, b};
  EXPECT_EQ(pivot_area_at(m, S, 5, 3)->name, "first");
  EXPECT_EQ(pivot_area_at(m, S, 1, 1)->name, "second");
  EXPECT_EQ(pivot_area_at(m, S, 6, 1), nullptr);
  EXPECT_EQ(pivot_area_at(m, sheet_id(2), 3, 2), nullptr);
}

TEST(GridLookup, ResolversPlaceCellsForParsingAndPrinting) {
  DocMirror m;
  load(m, sheet_load(1, "Data", {{1, 0, 0, num(1)}}));
  load(m, sheet_load(2, "My Sheet", {{2, 4, 1, num(2)}}));
  MirrorSheetResolver resolver(m, S);
  auto parsed = parser::parse_formula("=A1+A2+'My Sheet'!B5", &resolver);
  ASSERT_TRUE(parsed.has_value());
  IdentityFormula stored{"{0}+{1}", {parser::identity_ref::Cell{cell_id(1)}, parser::identity_ref::Cell{cell_id(2)}},
                         false, false};
  EXPECT_EQ(parser::format_ref_a1(stored, MirrorPositionLookup(m, S), false), "=A1+'My Sheet'!B5");
  EXPECT_EQ(resolver.resolve_cell(S, 0, 0), parser::RefTarget(parser::Resolved{cell_id(1)}));
  EXPECT_EQ(resolver.resolve_cell(S, 1, 0), parser::RefTarget(parser::Positional{S, 1, 0}));
}

TEST(SpillArea, BlockedByValuesFormulasAndOtherArraysOnly) {
  DocMirror m;
  load(m, sheet_load(1, "Data", {{1, 0, 0, num(1)}, {2, 1, 1, CellValue()}, {3, 3, 3, text("t")}}));
  mirror_write_cell(m, S, cell_id(4), 5, 0, CellValue(), formula("=B1"));
  m.projections.insert_projection({cell_id(1), S, 0, 0, 3, 3});
  m.projections.insert_projection({cell_id(9), S, 6, 5, 2, 2});
  const struct {
    std::uint32_t row, col, rows, cols;
    std::optional<CellId> blocker;
  } cases[] = {
      {0, 0, 3, 3, std::nullopt},  // its own earlier projection and an empty record
      {0, 0, 4, 4, cell_id(3)},
      {5, 0, 1, 1, std::nullopt},
      {4, 0, 2, 1, cell_id(4)},
      {6, 4, 1, 3, cell_id(9)},
      {0, 0, 0, 5, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_spill_blocker(m, S, c.row, c.col, c.rows, c.cols, cell_id(1)), c.blocker) << c.row << "," << c.col;
  }
}

}  // namespace
}  // namespace zem::core::mirror
