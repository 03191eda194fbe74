#include <limits>

#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

TEST(FullRecalc, AWorkbookWithoutFormulasEvaluatesNothing) {
  Workbook book;
  book.enter("A1", "1");
  domain::RecalcResult r = book.full();
  EXPECT_TRUE(r.changedCells.empty());
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.metrics, domain::RecalcMetrics{});
}

TEST(FullRecalc, EvaluatesEveryFormulaInDependencyOrder) {
  Workbook book;
  book.enter("A1", "2");
  book.enter("A3", "=A2+A1");
  book.enter("A2", "=A1*3");
  book.enter("B1", "=SUM(A1:A3)+Data!A1");
  book.enter("A1", "4", kData);
  book.enter("C1", "=1/0");
  domain::RecalcResult r = book.full();
  EXPECT_EQ(book.value("A2"), num(6));
  EXPECT_EQ(book.value("A3"), num(8));
  EXPECT_EQ(book.value("B1"), num(20));
  EXPECT_EQ(r.changedCells.size(), 4u);
  EXPECT_EQ(r.metrics.cellsEvaluated, 4u);
  EXPECT_EQ(r.metrics.cellsWithErrors, 1u);
  EXPECT_EQ(r.metrics.topoLevels, 4u);  // C1 with A2, then A3, then B1
  EXPECT_EQ(r.metrics.levelsSequential, 4u);
  EXPECT_EQ(r.metrics.hashmapInserts, 4u);
  EXPECT_EQ(r.metrics.maxDepsPerCell, book.state.graph.max_deps_per_cell);
  EXPECT_EQ(r.metrics.totalDepEdges, book.state.graph.total_dep_edges);
  EXPECT_FALSE(r.metrics.timedOut);
  EXPECT_FALSE(r.metrics.hasCircularRefs);
  // Nothing changed since: a second pass evaluates again but reports nothing.
  r = book.full();
  EXPECT_TRUE(r.changedCells.empty());
  EXPECT_EQ(r.metrics.cellsEvaluated, 4u);
}

TEST(FullRecalc, LevelsOf500CellsAndMoreRunOnThePool) {
  for (std::uint32_t size : {499u, 500u}) {
    Workbook book;
    for (std::uint32_t r = 0; r < size; ++r) book.put(r, 1, "=A" + std::to_string(r + 1) + "+" + std::to_string(r));
    domain::RecalcResult result = book.full();
    EXPECT_EQ(result.metrics.levelsParallel, size == 500 ? 1u : 0u);
    EXPECT_EQ(result.metrics.levelsSequential, size == 500 ? 0u : 1u);
    EXPECT_EQ(result.metrics.parallelBatchCells, size == 500 ? 500u : 0u);
    ASSERT_EQ(result.changedCells.size(), size);
    EXPECT_EQ(result.changedCells.back().row, size - 1);
  }
}

TEST(FullRecalc, RunsOfFilledDownAggregatesAreAnsweredByThePrepass) {
  Workbook book;
  for (std::uint32_t r = 0; r < 10; ++r) {
    book.put(r, 0, r % 2 ? "a" : "b", kData);
    book.put(r, 1, std::to_string(r), kData);
    book.put(r, 3, r % 3 ? "a" : "b");
    book.put(r, 4, "=SUMIFS(Data!$B$1:$B$10,Data!$A$1:$A$10,D" + std::to_string(r + 1) + ")");
  }
  domain::RecalcResult r = book.full();
  EXPECT_EQ(r.metrics.aggPrepassCells, 10u);
  EXPECT_EQ(book.value("E1"), num(20));  // 0 + 2 + 4 + 6 + 8
  EXPECT_EQ(book.value("E2"), num(25));
}

TEST(FullRecalc, RefusedAndBrokenFormulasAreRegisteredAgain) {
  Workbook book;
  book.enter("A1", "=B1+1");
  book.enter("B1", "=A1+1");  // refused: it would close a cycle
  book.enter("C1", "=1+");
  book.recalc();
  EXPECT_EQ(book.value("B1"), CellValue::error(CellErrorKind::Ref));
  domain::RecalcResult r = book.full();
  EXPECT_TRUE(r.metrics.hasCircularRefs);
  EXPECT_EQ(r.metrics.circularCellCount, 2u);
  EXPECT_EQ(book.value("A1"), num(1));
  EXPECT_EQ(book.value("B1"), num(2));
  // A text that still does not parse keeps #NAME? and stays for the next pass.
  EXPECT_EQ(book.value("C1"), CellValue::error(CellErrorKind::Name));
  EXPECT_EQ(book.state.formula_texts.find(book.cell("C1"))->value, "=1+");
}

TEST(FullRecalc, ABudgetSpentBeforeTheFirstLevelLeavesCalcEverywhere) {
  for (auto budget : {std::chrono::nanoseconds(0), std::chrono::nanoseconds(-5)}) {
    Workbook book;
    book.state.budget = budget;
    book.enter("A1", "1");
    book.enter("B1", "=A1+1");
    book.enter("C1", "=B1+1");
    domain::RecalcResult r = book.full();
    EXPECT_TRUE(r.metrics.timedOut);
    EXPECT_EQ(r.metrics.cellsEvaluated, 0u);
    EXPECT_EQ(book.value("B1"), CellValue::error(CellErrorKind::Calc));
    EXPECT_EQ(book.value("C1"), CellValue::error(CellErrorKind::Calc));
    ASSERT_EQ(r.errors.size(), 2u);
    for (const auto& e : r.errors) EXPECT_EQ(e.error, "Recalculation timeout exceeded");
    EXPECT_EQ(r.changedCells.size(), 2u);
  }
  // A budget the clock cannot add does not overflow into the past.
  Workbook book;
  book.state.budget = std::chrono::nanoseconds::max();
  book.enter("B1", "=2");
  EXPECT_FALSE(book.full().metrics.timedOut);
  EXPECT_EQ(book.value("B1"), num(2));
}

TEST(RecalcDependents, ReportsEnteredValuesThenTheirDependents) {
  Workbook book;
  book.enter("A1", "1");
  book.enter("B1", "=A1*2");
  book.enter("C1", "=NOW()>0");
  book.full();
  book.enter("A1", "6");
  book.enter("Z9", "7");  // nothing depends on it
  domain::RecalcResult r = book.dependents();
  ASSERT_EQ(r.changedCells.size(), 3u);
  EXPECT_EQ(r.changedCells[0].value, num(6));
  EXPECT_EQ(r.changedCells[1].value, num(7));
  EXPECT_EQ(r.changedCells[2].value, num(12));
  EXPECT_EQ(r.changedCells[2].cellId, id_text(book.cell("B1").value));
  EXPECT_FALSE(r.metrics.timedOut);
  EXPECT_EQ(r.metrics.hashmapInserts, 2u);
  // No change: the volatile cell is evaluated, nothing is reported.
  r = book.dependents();
  EXPECT_TRUE(r.changedCells.empty());
  EXPECT_EQ(r.metrics.cellsEvaluated, 1u);
}

}  // namespace
}  // namespace zem::core::scheduler
