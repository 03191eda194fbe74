#include <algorithm>

#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/parallel_registration.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

std::vector<FormulaItem> items_at(Workbook& book, std::initializer_list<std::pair<const char*, const char*>> cells,
                                  SheetId sheet = kSheet1) {
  std::vector<FormulaItem> items;
  for (const auto& [a1, formula] : cells) items.push_back({book.cell(a1, sheet), sheet, formula});
  return items;
}

// A batch registers what registering its formulas one at a time registers.
TEST(ParallelRegistration, MatchesRegisteringOneAtATime) {
  const std::initializer_list<std::pair<const char*, const char*>> kCells = {
      {"A1", "5"},           {"B1", "=A1*2"},          {"B2", "=SUM(A1:A3)+Data!A1"}, {"B3", "=NOW()"},
      {"B4", "=sum(b1:b2)"}, {"B5", "=SEQUENCE(2)"},   {"B8", "=B4+1"},               {"C1", "=1+"},
  };
  Workbook one, batch;
  for (Workbook* book : {&one, &batch}) {
    book->enter("A1", "5");
    book->enter("A1", "3", kData);
    for (const auto& entry : kCells) book->cell(entry.first);
  }
  for (const auto& [a1, formula] : kCells) {
    if (formula[0] != '=') continue;
    register_formula(one.state, one.mirror, one.cell(a1), kSheet1, formula, true);
  }
  std::vector<FormulaItem> items;
  for (const auto& [a1, formula] : kCells) {
    if (formula[0] == '=') items.push_back({batch.cell(a1), kSheet1, formula});
  }
  register_formulas_parallel(batch.state, batch.mirror, std::move(items));

  for (const auto& [a1, formula] : kCells) {
    if (formula[0] != '=') continue;
    const CellId x = one.cell(a1), y = batch.cell(a1);
    ASSERT_EQ(x, y) << a1;
    EXPECT_EQ(one.state.formulas.contains(x), batch.state.formulas.contains(y)) << a1;
    EXPECT_EQ(one.state.formula_texts.find(x)->value, batch.state.formula_texts.find(y)->value) << a1;
    EXPECT_EQ(one.state.graph.volatile_cells.contains(x), batch.state.graph.volatile_cells.contains(y)) << a1;
    const auto* pa = one.state.graph.precedents_of(x);
    const auto* pb = batch.state.graph.precedents_of(y);
    EXPECT_EQ(pa == nullptr, pb == nullptr) << a1;
    const auto* ra = one.state.range_reads.find(x);
    const auto* rb = batch.state.range_reads.find(y);
    ASSERT_EQ(ra == nullptr, rb == nullptr) << a1;
    if (ra != nullptr) EXPECT_TRUE(std::ranges::is_permutation(ra->value, rb->value)) << a1;
  }
  one.full();
  batch.full();
  for (const char* a1 : {"B1", "B2", "B4", "B5", "B6", "B8", "C1"}) EXPECT_EQ(one.value(a1), batch.value(a1)) << a1;
  EXPECT_EQ(batch.value("B2"), num(8));
  EXPECT_EQ(batch.value("B8"), num(19));
  EXPECT_EQ(batch.value("C1"), CellValue::error(CellErrorKind::Name));
}

TEST(ParallelRegistration, FormulasNamingOneEmptyCellShareItsNewIdentity) {
  Workbook book;
  std::vector<FormulaItem> items;
  for (std::uint32_t r = 0; r < 200; ++r) items.push_back({book.cell("A" + std::to_string(r + 1)), kSheet1, "=C9*2"});
  register_formulas_parallel(book.state, book.mirror, std::move(items));
  ASSERT_TRUE(book.mirror.cell_id_at(kSheet1, 8, 2).has_value());
  const parser::IdentityFormula* first = mirror::mirror_cell_formula(book.mirror, book.cell("A1"));
  ASSERT_NE(first, nullptr);
  for (std::uint32_t r = 1; r < 200; ++r) {
    const parser::IdentityFormula* f = mirror::mirror_cell_formula(book.mirror, book.cell("A" + std::to_string(r + 1)));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(*f, *first) << r;
  }
  book.enter("C9", "10");
  book.dependents();
  EXPECT_EQ(book.value("A200"), num(20));
}

TEST(ParallelRegistration, LaterItemsWinAndRepeatedPrecedentsCountOnce) {
  Workbook book;
  register_formulas_parallel(book.state, book.mirror,
                             items_at(book, {{"A1", "=B1+B1"}, {"A2", "=B1"}, {"A2", "=B2*3"}, {"A3", "=A3+"}}));
  EXPECT_EQ(book.state.graph.precedents_of(book.cell("A1"))->size(), 1u);
  EXPECT_EQ(book.state.formula_texts.find(book.cell("A2"))->value, "=B2*3");
  EXPECT_EQ(book.state.graph.total_dep_edges, 2u);
  book.enter("B2", "2");
  book.full();
  EXPECT_EQ(book.value("A2"), num(6));
  EXPECT_EQ(book.value("A3"), CellValue::error(CellErrorKind::Name));
  EXPECT_FALSE(book.state.formulas.contains(book.cell("A3")));
}

TEST(ParallelRegistration, ACycleInTheBatchIsLeftToRecalculation) {
  Workbook book;
  register_formulas_parallel(book.state, book.mirror, items_at(book, {{"A1", "=B1+1"}, {"B1", "=A1+1"}}));
  EXPECT_EQ(book.state.formulas.size(), 2u);
  EXPECT_TRUE(book.full().metrics.hasCircularRefs);
}

// A batch of one sheet keeps the formulas of the others in the graph, and
// a text that no longer parses drops the tree registered before it.
TEST(ParallelRegistration, ASheetBatchKeepsTheOtherSheetsFormulas) {
  Workbook book;
  register_formulas_parallel(book.state, book.mirror, items_at(book, {{"A1", "=B1*2"}, {"A2", "=NOW()"}}));
  register_formulas_parallel(book.state, book.mirror, items_at(book, {{"A1", "=B1+1"}}, kData));
  EXPECT_NE(book.state.graph.precedents_of(book.cell("A1")), nullptr);
  EXPECT_TRUE(book.state.graph.volatile_cells.contains(book.cell("A2")));
  book.enter("B1", "4");
  book.enter("B1", "7", kData);
  book.full();
  EXPECT_EQ(book.value("A1"), num(8));
  EXPECT_EQ(book.value("A1", kData), num(8));

  register_formulas_parallel(book.state, book.mirror, items_at(book, {{"A1", "=B1*"}}));
  EXPECT_FALSE(book.state.formulas.contains(book.cell("A1")));
  book.full();
  EXPECT_EQ(book.value("A1"), CellValue::error(CellErrorKind::Name));

  register_formulas_parallel(book.state, book.mirror, {});
  EXPECT_EQ(book.state.graph.registered_cells().size(), 2u);
}

}  // namespace
}  // namespace zem::core::scheduler
