#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/mirror/src/tables.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/cell_address.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;
using graph::Precedent;

class Registration : public ::testing::Test {
 protected:
  const graph::PrecedentList& precedents(std::string_view a1) {
    static const graph::PrecedentList kNone;
    const graph::PrecedentList* list = book.state.graph.precedents_of(book.cell(a1));
    return list != nullptr ? *list : kNone;
  }
  bool names_cell(std::string_view a1, std::string_view target, SheetId sheet = kSheet1) {
    const CellId id = book.cell(target, sheet);
    return std::ranges::any_of(precedents(a1), [&](const Precedent& p) { return p.is_cell() && p.cell_id() == id; });
  }
  bool reads_range(std::string_view a1, graph::RangeKey key) {
    return std::ranges::any_of(precedents(a1), [&](const Precedent& p) { return p.is_range() && p.key() == key; });
  }
  Workbook book;
};

TEST_F(Registration, PrecedentsOfEveryReferenceKind) {
  book.enter("A1", "1");
  book.enter("B1", "=A1+Data!C3+Z100");
  EXPECT_TRUE(names_cell("B1", "A1"));
  // Empty positions are read as one-cell rectangles and get cells of their own.
  EXPECT_TRUE(reads_range("B1", {kData, 2, 2, 2, 2}));
  EXPECT_TRUE(reads_range("B1", {kSheet1, 99, 25, 99, 25}));
  EXPECT_TRUE(book.mirror.cell_id_at(kSheet1, 99, 25).has_value());

  book.enter("B2", "=SUM(Data!A1:A1000)");
  EXPECT_TRUE(reads_range("B2", {kData, 0, 0, 999, 0}));
  EXPECT_EQ(book.state.range_reads.find(book.cell("B2"))->value.size(), 1u);

  domain::NamedRangeDef rate{"Rate", mirror::NameScope::workbook(),
                             parser::IdentityFormula{"={0}", {parser::identity_ref::Cell{book.cell("A1")}}, false, false},
                             {}};
  mirror::mirror_upsert_defined_name(book.mirror.names, mirror::NameScope::workbook(), "Rate", rate);
  book.enter("B3", "=Rate*2");
  const auto rate_id = *mirror::mirror_find_defined_name(book.mirror.names, mirror::NameScope::workbook(), "rate");
  EXPECT_NE(std::ranges::find(precedents("B3"), Precedent::cell(rate_id)), precedents("B3").end());
  EXPECT_TRUE(names_cell("B3", "A1"));

  mirror::TableRecord table;
  table.name = "Sales";
  table.sheetId = uuid::to_hex(uuid::from_u128(kSheet1.value));
  for (std::string name : {"Qty", "Price"}) table.columns.push_back({.name = name});
  table.range = {9, 0, 12, 1};  // A10:B13, header on row 10
  table.hasHeaderRow = true;
  mirror::mirror_upsert_table(book.mirror, table);
  book.enter("D1", "=SUM(Sales[Price])");
  EXPECT_TRUE(reads_range("D1", {kSheet1, 10, 1, 12, 1}));
  // Inside the table a this-row reference takes the table's name.
  const CellId b11 = book.enter("B11", "=[@Qty]*2");
  EXPECT_EQ(book.state.formula_texts.find(b11)->value, "=Sales[@Qty]*2");
}

TEST_F(Registration, VolatileAndDynamicArrayFlags) {
  const CellId a1 = book.enter("A1", "=RAND()+OFFSET(B1,1,1)");
  EXPECT_TRUE(book.state.graph.volatile_cells.contains(a1));
  book.enter("A1", "=1");
  EXPECT_FALSE(book.state.graph.volatile_cells.contains(a1));
  const struct {
    std::string_view formula;
    bool dynamic;
  } cases[] = {{"=B1:B3*2", true},         {"=-B1:B3", true},       {"=SEQUENCE(3)", true},
               {"=SUM(B1:B3)", false},     {"=B1:B3", false},       {"=IF(A1,SORT(B1:B3),0)", true},
               {"=Data!B1:B2+1", true},    {"=(B1:B3)", false}};
  for (const auto& c : cases) {
    const CellId id = book.enter("C1", c.formula);
    EXPECT_EQ(book.state.formulas.find(id)->value.is_dynamic_array, c.dynamic) << c.formula;
  }
}

TEST_F(Registration, AFormulaClosingACycleIsRefused) {
  book.enter("A1", "=B1");
  const CellId b1 = book.enter("B1", "=SUM(A1:A3)");
  EXPECT_EQ(book.value("B1"), CellValue::error(CellErrorKind::Ref));
  EXPECT_FALSE(book.state.formulas.contains(b1));
  EXPECT_EQ(book.state.formula_texts.find(b1)->value, "=SUM(A1:A3)");
  EXPECT_TRUE(precedents("B1").empty());
  // A lookup's table is read selectively: the match column's own reader is no cycle.
  book.enter("C1", "=D1");
  book.enter("D1", "=VLOOKUP(1,C1:E5,2,FALSE)");
  EXPECT_TRUE(book.state.formulas.contains(book.cell("D1")));
  EXPECT_EQ(book.enter("E1", "=E1"), book.cell("E1"));
  EXPECT_EQ(book.value("E1"), CellValue::error(CellErrorKind::Ref));
  // Left to recalculation, the same text registers.
  book.put(0, 4, "=E1", kSheet1, true);
  EXPECT_TRUE(book.state.formulas.contains(book.cell("E1")));
}

TEST_F(Registration, TheIdentityFormIsTheTextsOwn) {
  book.enter("A1", "1");
  for (std::string_view text : {"=SUM(A:A)+B2", "=A1:B2*Data!C3", "=SUM(2:3)", "=$A$1+Z9"}) {
    const CellId cell = book.enter("D5", text);
    RegistrationResolver resolver(book.mirror, kSheet1, *book.state.cell_ids);
    auto expected = parser::parse_formula_normalized(text, resolver, kSheet1);
    const parser::IdentityFormula* stored = mirror::mirror_cell_formula(book.mirror, cell);
    // Whole rows and columns have no identity form here (the resolver knows no line identities).
    ASSERT_EQ(stored != nullptr, expected.has_value()) << text;
    if (stored != nullptr) EXPECT_EQ(*stored, *expected) << text;
  }
}

TEST_F(Registration, UnregisteringForgetsTheFormula) {
  const CellId a1 = book.enter("A1", "=B1+1");
  ASSERT_NE(mirror::mirror_cell_formula(book.mirror, a1), nullptr);
  unregister_formula(book.state, book.mirror, a1);
  EXPECT_FALSE(book.state.formulas.contains(a1));
  EXPECT_TRUE(precedents("A1").empty());
  EXPECT_EQ(mirror::mirror_cell_formula(book.mirror, a1), nullptr);
}

TEST(ThisRowQualification, OnlyBareThisRowReferences) {
  const struct {
    std::string_view in, out;
  } cases[] = {{"=[@Price]*2", "=Sales[@Price]*2"},
               {"=Sales[@Price]+Other[@Price]", "=Sales[@Price]+Other[@Price]"},
               {"=\"[@x]\"&[@Qty]", "=\"[@x]\"&Sales[@Qty]"},
               {"=\"a\"\"[@x]\"", "=\"a\"\"[@x]\""},
               {"=SUM([Qty])", "=SUM([Qty])"}};
  for (const auto& c : cases) EXPECT_EQ(qualify_this_row_refs(c.in, "Sales"), c.out);
}

TEST(Resolvers, NewCellsForEmptyPositionsAndSpilledAreas) {
  Workbook book;
  const CellId first = book.cell("C5");
  EXPECT_EQ(book.cell("C5"), first);
  const CellId anchor = book.enter("A1", "1");
  book.mirror.projections.insert_projection({anchor, kSheet1, 0, 0, 40, 1});
  const CellId inside = book.cell("A30");
  EXPECT_EQ(book.mirror.cell_id_at(kSheet1, 29, 0), inside);
  EXPECT_EQ(book.mirror.projections.find(anchor)->rows, 40u);
  EXPECT_GE(book.mirror.sheet(kSheet1)->used_rows, 30u);
  mirror::mirror_remove_cell(book.mirror, first);
  EXPECT_FALSE(cell_address(book.mirror, first).has_value());
  RegistrationParseContext context(book.mirror, kSheet1);
  EXPECT_EQ(context.lookup_sheet("'data'"), kData);
  EXPECT_EQ(context.lookup_sheet("DATA"), kData);
}

}  // namespace
}  // namespace zem::core::scheduler
