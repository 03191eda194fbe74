#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "compute/core/src/mirror/src/tables.hpp"
#include "compute/core/src/scheduler/src/defined_names.hpp"
#include "compute/core/src/storage/tests/structure_workbook.hpp"

namespace zem::core::store {
namespace {

using cell::CellId;
using domain::StructureChange;
using testing::kData;
using testing::kOther;
using testing::Workbook;
using value::CellErrorKind;
using value::CellValue;

CellValue num(double x) { return CellValue::number(x); }
const CellValue kRef = CellValue::error(CellErrorKind::Ref);

// Data!A1:A12 hold 1 to 12; each formula sits in D15 of its sheet, clear of every change.
TEST(FormulaRewrite, ReferencesBeforeInsideAndAfterTheChangedLines) {
  struct Case {
    cell::SheetId sheet;
    const char* formula;
    StructureChange change;
    std::optional<const char*> text;  // none where the formula keeps no identity form
    CellValue value;
  };
  const Case cases[] = {
      {kData, "=SUM(A3:A8)", domain::InsertRows{0, 2, {}}, "=SUM(A5:A10)", num(33)},
      {kData, "=SUM(A3:A8)", domain::InsertRows{4, 2, {}}, "=SUM(A3:A10)", num(33)},
      {kData, "=SUM(A3:A8)", domain::InsertRows{9, 2, {}}, "=SUM(A3:A8)", num(33)},
      {kData, "=SUM(A3:A8)", domain::DeleteRows{0, 2, {}}, "=SUM(A1:A6)", num(33)},
      {kData, "=SUM(A3:A8)", domain::DeleteRows{4, 2, {}}, "=SUM(A3:A6)", num(22)},
      {kData, "=SUM(A3:A8)", domain::DeleteRows{9, 2, {}}, "=SUM(A3:A8)", num(33)},
      {kData, "=SUM(A3:A8)", domain::DeleteRows{2, 6, {}}, "=SUM(#REF!)", kRef},
      {kData, "=A5*2", domain::DeleteRows{4, 1, {}}, "=#REF!*2", kRef},
      {kData, "=A5*2", domain::DeleteRows{5, 3, {}}, "=A5*2", num(10)},
      // Empty positions move with the lines around them: A13 is where A12's 12 lands.
      {kData, "=A13+1", domain::InsertRows{0, 1, {}}, "=A14+1", num(1)},
      {kData, "=SUM(A13:A14)", domain::InsertRows{3, 1, {}}, "=SUM(A14:A15)", num(0)},
      {kData, "=B2+A2", domain::DeleteCols{1, 1, {}}, "=#REF!+A2", kRef},
      {kData, "=SUM(A2:A4)", domain::InsertCols{0, 1, {}}, "=SUM(B2:B4)", num(9)},
      {kData, "=A2*3", domain::DeleteCols{0, 1, {}}, "=#REF!*3", kRef},
      {kOther, "=SUM(Data!A1:A4)", domain::InsertRows{0, 1, {}}, "=SUM(Data!A2:A5)", num(10)},
      {kOther, "=Data!A3", domain::DeleteRows{2, 1, {}}, "=#REF!", kRef},
      // Values that follow positions rather than values.
      {kData, "=ROW(A5)+COLUMN()", domain::InsertRows{0, 2, {}}, "=ROW(A7)+COLUMN()", num(11)},
      {kData, "=ROW()", domain::DeleteRows{0, 3, {}}, "=ROW()", num(12)},
      // A whole column survives the deletion of the row holding its corner cell.
      {kData, "=SUM(A:A)", domain::DeleteRows{0, 1, {}}, std::nullopt, num(77)},
      {kData, "=SUM(A:A)", domain::InsertCols{0, 1, {}}, std::nullopt, num(78)},
      {kData, "=SUM(2:3)", domain::DeleteCols{0, 1, {}}, std::nullopt, num(0)},
      {kData, "=SUM(2:3)", domain::InsertRows{1, 1, {}}, std::nullopt, num(5)},
      {kData, "=SUM(2:3)", domain::InsertRows{2, 1, {}}, std::nullopt, num(5)},
  };
  for (const Case& c : cases) {
    Workbook w;
    const CellId cell = w.formula(c.sheet, 14, 3, c.formula);
    auto applied = w.apply(kData, c.change);
    ASSERT_TRUE(applied.has_value()) << c.formula;
    if (c.text) {
      EXPECT_EQ(w.text_of(cell), *c.text) << c.formula;
    }
    EXPECT_EQ(w.value_of(cell), c.value) << c.formula << " -> " << w.text_of(cell) << " = "
                                         << value::debug_text(w.value_of(cell));
  }
}

TEST(FormulaRewrite, ChangedValuesAreRecalculatedAndReportedDownTheChain) {
  Workbook w;
  const CellId total = w.formula(kData, 0, 2, "=SUM(A3:A8)");
  const CellId twice = w.formula(kData, 1, 3, "=C1*2");
  const CellId steady = w.formula(kData, 2, 3, "=A1+1");
  auto applied = w.apply(kData, domain::DeleteRows{4, 2, {}});
  ASSERT_TRUE(applied.has_value());
  EXPECT_EQ(w.value_of(total), num(22));
  EXPECT_EQ(w.value_of(twice), num(44));
  EXPECT_EQ(w.value_of(steady), num(2));
  std::vector<std::string> reported;
  for (const domain::ChangedCell& c : applied->recalc.changedCells) reported.push_back(c.cellId);
  EXPECT_EQ(reported, (std::vector<std::string>{id_text(total.value), id_text(twice.value)}));

  // The graph is rebuilt at the new positions: the reader of the old band has none left.
  const graph::PrecedentList* read = w.state.recalc.graph.precedents_of(total);
  ASSERT_NE(read, nullptr);
  std::vector<graph::RangeKey> rectangles;
  for (const graph::Precedent& p : *read)
    if (p.is_range()) rectangles.push_back(p.key());
  EXPECT_EQ(rectangles, (std::vector<graph::RangeKey>{{kData, 2, 0, 5, 0}}));
  EXPECT_EQ(w.state.recalc.graph.readers_of({kData, 2, 0, 7, 0}), nullptr);
}

TEST(FormulaRewrite, DefinedNamesAndTheirReadersFollowTheLines) {
  Workbook w;
  const mirror::NameScope workbook = mirror::NameScope::workbook();
  scheduler::register_named_range(
      w.state.recalc, w.state.mirror, "prices",
      domain::NamedRangeDef{"prices", workbook, w.normalized(kData, "=Data!$A$1:$A$10"), "=Data!$A$1:$A$10"});
  const CellId total = w.formula(kOther, 0, 0, "=SUM(prices)");
  ASSERT_EQ(w.value_of(total), num(55));
  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{2, 1, {}}).has_value());
  EXPECT_EQ(w.value_of(total), num(52));
  ASSERT_TRUE(w.apply(kData, domain::InsertRows{0, 1, {}}).has_value());
  EXPECT_EQ(w.value_of(total), num(52));
  ASSERT_TRUE(w.apply(kData, domain::InsertRows{4, 2, {}}).has_value());
  EXPECT_EQ(w.value_of(total), num(52));
  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{0, 12, {}}).has_value());
  EXPECT_EQ(w.value_of(total), kRef);
}

TEST(FormulaRewrite, StructuredReferencesFollowTheirTable) {
  Workbook w;
  mirror::TableRecord table;
  table.name = "Sales";
  table.sheetId = id_text(kData.value);
  table.columns = {domain::TableColumn{"c1", "Amount", 1}};
  table.range = {0, 0, 11, 0};
  mirror::mirror_upsert_table(w.state.mirror, table);
  const CellId total = w.formula(kOther, 0, 0, "=SUM(Sales[Amount])");
  ASSERT_EQ(w.value_of(total), num(78));
  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{2, 2, {}}).has_value());
  EXPECT_EQ(w.value_of(total), num(71));
  ASSERT_TRUE(w.apply(kData, domain::InsertRows{0, 3, {}}).has_value());
  EXPECT_EQ(w.value_of(total), num(71));
  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{0, 13, {}}).has_value());
  EXPECT_TRUE(w.state.mirror.table_defs.empty());
  EXPECT_EQ(w.value_of(total), kRef) << value::debug_text(w.value_of(total));
}

TEST(FormulaRewrite, SpilledArraysSpillAgainFromTheirAnchors) {
  Workbook w;
  w.formula(kData, 0, 2, "=A1:A3*2");
  const CellId rows = w.formula(kData, 5, 3, "=ROWS(A1:A12)");
  auto column_c = [&] {
    std::vector<CellValue> out;
    for (std::uint32_t r = 0; r < 5; ++r) {
      const CellValue* v = mirror::cell_value_at(w.state.mirror, kData, r, 2);
      out.push_back(v != nullptr ? *v : CellValue());
    }
    return out;
  };
  ASSERT_EQ(column_c(), (std::vector<CellValue>{num(2), num(4), num(6), CellValue(), CellValue()}));
  // A row inserted inside the spilled area and its source: the array spills again from its anchor.
  ASSERT_TRUE(w.apply(kData, domain::InsertRows{1, 1, {}}).has_value());
  EXPECT_EQ(column_c(), (std::vector<CellValue>{num(2), num(0), num(4), num(6), CellValue()}));
  EXPECT_EQ(w.value_of(rows), num(13));
  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{1, 1, {}}).has_value());
  EXPECT_EQ(column_c(), (std::vector<CellValue>{num(2), num(4), num(6), CellValue(), CellValue()}));
  EXPECT_EQ(w.value_of(rows), num(12));
}

TEST(FormulaRewrite, FormulasOfDeletedCellsAreForgotten) {
  Workbook w;
  const CellId gone = w.formula(kData, 5, 2, "=A1*2");
  const CellId reader = w.formula(kData, 0, 3, "=C6+1");
  ASSERT_EQ(w.value_of(reader), num(3));
  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{5, 1, {}}).has_value());
  EXPECT_FALSE(w.state.recalc.formulas.contains(gone));
  EXPECT_FALSE(w.state.recalc.formula_texts.contains(gone));
  EXPECT_EQ(w.text_of(reader), "=#REF!+1");
  EXPECT_EQ(w.value_of(reader), kRef);
}

TEST(FormulaRewrite, ReplyListsTheChangeAndEveryVisibleCell) {
  Workbook w;
  w.viewports.push_back({"v", kData, 0, 0, 1, 1});
  auto inserted = w.apply(kData, domain::InsertCols{1, 2, {}});
  ASSERT_TRUE(inserted.has_value());
  EXPECT_EQ(inserted->structureChanges, (std::vector<domain::StructureChangeEntry>{
                                            {id_text(kData.value), domain::StructureChangeType::insertCols, 1, 2}}));
  ASSERT_EQ(inserted->recalc.changedCells.size(), 4u);
  EXPECT_EQ(inserted->recalc.changedCells[2].row, 1u);
  EXPECT_EQ(inserted->recalc.changedCells[2].value, num(2));

  auto remapped = w.apply(kData, domain::RemapPositions{});
  ASSERT_TRUE(remapped.has_value());
  EXPECT_TRUE(remapped->structureChanges.empty());
}

TEST(FormulaRewrite, SheetWithFloatingObjectsIsRefusedUntouched) {
  Workbook w;
  {
    auto txn = w.doc().write();
    auto objects = *doc::sheet_sub_map(txn, w.sheets(), id_text(kData.value), "floatingObjects");
    txn.set(objects, "pic", std::string("{}"));
  }
  auto refused = w.apply(kData, domain::InsertRows{0, 1, {}});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(display(refused.error()),
            "Evaluation error: Rows and columns of sheet 00000000000000000000000000000010 cannot change yet: its "
            "floating objects cannot be read back");
  EXPECT_EQ(w.order("rowOrder").size(), 12u);
}

TEST(FormulaRewrite, ARandomInsertionUndoneByItsDeletionLeavesEveryTextAndValue) {
  Workbook w;
  std::mt19937 random(7);
  auto pick = [&](std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random); };
  auto cell = [&](std::uint32_t col, std::uint32_t row) { return std::string(1, char('A' + col)) + std::to_string(row); };
  for (int i = 0; i < 30; ++i) {
    // Rows up to 16 include empty positions below the data.
    const std::uint32_t r1 = 1 + pick(16), r2 = 1 + pick(16), c = pick(3);
    const std::string a = cell(c, r1), b = cell(c + 1, r2);
    const std::string range = cell(c, std::min(r1, r2)) + ":" + cell(c, std::max(r1, r2));
    const std::string prefix = i % 3 == 0 ? "Data!" : "";
    const std::string text = i % 2 == 0 ? "=" + prefix + a + "*2+" + prefix + b : "=SUM(" + prefix + range + ")";
    w.formula(i % 3 == 0 ? kOther : kData, 12 + pick(10), 4 + pick(4), text);
  }
  const std::vector<std::string> texts = w.texts();
  const std::vector<CellValue> values = w.values();
  for (int round = 0; round < 40; ++round) {
    const bool rows = pick(2) == 0;
    const std::uint32_t lines = rows ? w.state.grid_indexes.at(kData).row_count()
                                     : w.state.grid_indexes.at(kData).col_count();
    const std::uint32_t at = pick(lines + 1), count = 1 + pick(4);
    const std::uint32_t back = std::min(at, lines);
    if (rows) {
      ASSERT_TRUE(w.apply(kData, domain::InsertRows{at, count, {}}).has_value());
      ASSERT_TRUE(w.apply(kData, domain::DeleteRows{back, count, {}}).has_value());
    } else {
      ASSERT_TRUE(w.apply(kData, domain::InsertCols{at, count, {}}).has_value());
      ASSERT_TRUE(w.apply(kData, domain::DeleteCols{back, count, {}}).has_value());
    }
    ASSERT_EQ(w.texts(), texts) << "round " << round << (rows ? " rows at " : " cols at ") << at;
    ASSERT_EQ(w.values(), values) << "round " << round << (rows ? " rows at " : " cols at ") << at;
  }
}

}  // namespace
}  // namespace zem::core::store
