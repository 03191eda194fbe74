#include "compute/core/src/eval/src/tables.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"
#include "compute/core/src/mirror/src/write.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

// Table Sales over A1:B4: headers Item and Price, three rows of data.
mirror::DocMirror book() {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data",
                     {{1, 0, 0, text("Item")}, {2, 0, 1, text("Price")}, {3, 1, 0, text("a")}, {4, 1, 1, num(2)},
                      {5, 2, 0, text("b")}, {6, 2, 1, num(3)}, {7, 3, 0, text("c")}, {8, 3, 1, num(4)}}));
  mirror::TableRecord table;
  table.name = "Sales";
  table.sheetId = uuid_text(S1);
  table.columns = {{"1", "Item", 1, {}, {}, {}}, {"2", "Price", 2, {}, {}, {}}};
  table.range = {0, 0, 3, 1};
  table.hasHeaderRow = true;
  m.tables.push_back(table);
  mirror::mirror_write_cell(m, S1, cell_id(20), 2, 3, CellValue(), formula("=Sales[[#This Row],[Price]]"));
  return m;
}

TEST(StructuredReferences, ResolveForTheCellUnderEvaluation) {
  mirror::DocMirror m = book();
  const struct {
    const char* formula;
    CellValue expected;
  } cases[] = {
      {"=SUM(Sales[Price])", num(9)},
      {"=sales[Price]", grid({num(2), num(3), num(4)}, 1)},
      {"=Sales[[#This Row],[Price]]", num(3)},
      {"=Sales[[#Headers],[Item]]", grid({text("Item")}, 1)},
      {"=Sales[Nope]", err(CellErrorKind::Ref)},
      {"=Other[Price]", err(CellErrorKind::Ref)},
  };
  for (const auto& c : cases) {
    ValueResult r = eval_in(m, c.formula, S1, cell_id(20));
    ASSERT_TRUE(r) << c.formula << ": " << display(r.error());
    EXPECT_EQ(*r, c.expected) << c.formula << " gave " << debug_text(*r);
  }
  // Without a position the this-row form does not resolve.
  EXPECT_EQ(eval_in(m, "=Sales[[#This Row],[Price]]", S1, cell_id(99)), err(CellErrorKind::Ref));
}

TEST(StructuredReferences, TablesByNameAndSubtotalCells) {
  mirror::DocMirror m = book();
  EXPECT_EQ(find_table_by_name(m, "SALES")->name, "Sales");
  EXPECT_EQ(find_table_by_name(m, "Sale"), nullptr);
  const struct {
    const char* text;
    bool subtotal;
  } cases[] = {{"=subtotal(9,A1:A5)", true},
               {"=SUM(SUBTOTAL(9,A1:A5))", false},
               {"= AGGREGATE(9,4,A1:A5)", true},
               {"=SUBTOTAL (9,A1:A5)", false}};
  std::uint32_t row = 10;
  for (const auto& c : cases) {
    mirror::mirror_write_cell(m, S1, cell_id(100 + row), row, 0, num(0), formula(c.text));
    EXPECT_EQ(is_subtotal_formula_cell(m, S1, row, 0), c.subtotal) << c.text;
    ++row;
  }
  EXPECT_FALSE(is_subtotal_formula_cell(m, S1, 1, 1));
  EXPECT_FALSE(is_subtotal_formula_cell(m, S1, 50, 50));
}

}  // namespace
}  // namespace zem::core::eval
