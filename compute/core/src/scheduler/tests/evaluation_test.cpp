#include <random>

#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/scheduler/src/write_back.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

TEST(Evaluation, EnteredFormulasEvaluateInDependencyOrder) {
  Workbook book;
  book.enter("A3", "=A2+A1");
  book.enter("A2", "=A1*3");
  book.enter("A1", "2");
  book.enter("B1", " =SUM(A1:A3) ");
  AffectedOutput first = book.recalc();
  EXPECT_EQ(book.value("A2"), num(6));
  EXPECT_EQ(book.value("A3"), num(8));
  EXPECT_EQ(book.value("B1"), num(16));
  EXPECT_EQ(first.out.changed.size(), 3u);
  EXPECT_GE(book.metrics.topoLevels, 3u);

  book.enter("A1", "10");
  AffectedOutput second = book.recalc();
  EXPECT_EQ(book.value("B1"), num(80));
  EXPECT_EQ(second.out.changed.size(), 3u);
  // A formula whose value is Empty stores 0; re-evaluating to the same value records no change.
  book.enter("C1", "=D1");
  book.recalc();
  EXPECT_EQ(book.value("C1"), num(0));
  book.enter("D1", "");
  EXPECT_TRUE(book.recalc().out.changed.empty());
}

TEST(Evaluation, FormulasOnOtherSheetsAndBrokenTexts) {
  Workbook book;
  book.enter("A1", "5", kData);
  book.enter("A1", "=Data!A1*2");
  book.enter("A2", "=1+");
  book.enter("A3", "=A2");
  book.recalc();
  EXPECT_EQ(book.value("A1"), num(10));
  EXPECT_EQ(book.value("A2"), CellValue::error(CellErrorKind::Name));
  const CellId broken = book.cell("A2");
  EXPECT_FALSE(book.state.formulas.contains(broken));
  EXPECT_EQ(book.state.formula_texts.find(broken)->value, "=1+");
  EXPECT_EQ(book.value("A3"), CellValue::error(CellErrorKind::Name));
}

TEST(Evaluation, CriteriaAggregatesThroughCells) {
  Workbook book;
  const char* rows[][3] = {{"north", "10", "2024"}, {"North", "20", "2025"}, {"south", "30", "2024"},
                           {"", "40", "2025"},       {"n*", "50", "x"},      {" 1 ", "60", "TRUE"}};
  for (std::uint32_t r = 0; r < 6; ++r) {
    for (std::uint32_t c = 0; c < 3; ++c) book.put(r, c, rows[r][c], kData);
  }
  const struct {
    const char* formula;
    CellValue expected;
  } cases[] = {
      {"=SUMIF(Data!A1:A6,\"north\",Data!B1:B6)", num(30)},
      {"=SUMIF(Data!A1:A6,\"n*\",Data!B1:B6)", num(80)},
      {"=SUMIF(Data!A1:A6,\"n~*\",Data!B1:B6)", num(0)},  // a tilde is plain on the exact road
      {"=COUNTIF(Data!A1:A6,\"\")", num(1)},
      {"=COUNTIF(Data!A1:A6,\"<>\")", num(5)},
      {"=COUNTIF(Data!A1:A6,1)", num(1)},
      {"=COUNTIF(Data!C1:C6,\"true\")", num(1)},
      {"=COUNTIF(Data!B1:B6,\">=30\")", num(4)},
      {"=SUMIFS(Data!B1:B6,Data!A1:A6,\"north\",Data!C1:C6,2025)", num(20)},
      {"=COUNTIFS(Data!A1:A6,\"<>south\",Data!B1:B6,\"<55\",Data!C1:C6,\"<>x\")", num(3)},
      {"=AVERAGEIFS(Data!B1:B6,Data!C1:C6,\">2024\")", num(30)},
      {"=MAXIFS(Data!B1:B6,Data!C1:C6,2024)", num(30)},
      {"=MINIFS(Data!B1:B6,Data!A1:A6,\"s*\")", num(30)},
      {"=AVERAGEIF(Data!A1:A6,\"east\",Data!B1:B6)",
       CellValue::error(CellErrorKind::Div0, "AVERAGEIF: no matching values found")},
  };
  std::uint32_t row = 0;
  for (const auto& c : cases) book.put(row++, 0, c.formula);
  book.recalc();
  row = 0;
  for (const auto& c : cases) {
    const CellValue* got = mirror::cell_value_at(book.mirror, kSheet1, row++, 0);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(*got, c.expected) << c.formula;
  }
}

TEST(Evaluation, RunsOfEightFilledDownAggregatesAreSweptTogether) {
  for (std::uint32_t run : {7u, 8u}) {
    Workbook book;
    for (std::uint32_t r = 0; r < 20; ++r) {
      book.put(r, 0, r % 2 ? "a" : "b", kData);
      book.put(r, 1, std::to_string(r), kData);
      book.put(r, 3, r % 3 ? "a" : "b");
    }
    for (std::uint32_t r = 0; r < run; ++r) {
      book.put(r, 4, "=SUMIFS(Data!$B$1:$B$20,Data!$A$1:$A$20,D" + std::to_string(r + 1) + ")");
    }
    book.recalc();
    EXPECT_EQ(book.metrics.aggPrepassCells, run == 8 ? 8u : 0u);
    EXPECT_EQ(book.value("E1"), num(90));  // 0 + 2 + ... + 18
    EXPECT_EQ(book.value("E2"), num(100));
  }
}

TEST(Evaluation, FormulasInSweptRangesAreEvaluatedFirst) {
  // Data!A holds formulas: evaluated before the sweep. Same-row criteria that
  // are formulas not yet evaluated decline the run to ordinary evaluation.
  for (bool formula_criteria : {false, true}) {
    Workbook book;
    for (std::uint32_t r = 0; r < 10; ++r) {
      const std::string row = std::to_string(r + 1);
      book.put(r, 5, r % 2 ? "x" : "y", kData);
      book.put(r, 0, "=F" + row, kData);
      book.put(r, 1, row, kData);
      book.put(r, 2, r % 2 ? "X" : "Y");
      book.put(r, 3, formula_criteria ? "=C" + row : (r % 2 ? "X" : "Y"));
      book.put(r, 4, "=SUMIFS(Data!$B$1:$B$10,Data!$A$1:$A$10,D" + row + ")*10");
    }
    book.recalc();
    EXPECT_EQ(book.metrics.aggPrepassCells, formula_criteria ? 0u : 10u);
    EXPECT_EQ(book.value("E1"), num(250));  // y: 1 + 3 + 5 + 7 + 9
    EXPECT_EQ(book.value("E2"), num(300));
  }
}

TEST(Evaluation, LargeLevelsRunOnThePoolAndReportInListOrder) {
  Workbook book;
  for (std::uint32_t r = 0; r < 600; ++r) {
    book.put(r, 0, std::to_string(r));
    book.put(r, 1, "=A" + std::to_string(r + 1) + "*2+" + (r % 7 ? "0" : "1/0"));
  }
  AffectedOutput out = book.recalc();
  EXPECT_EQ(book.metrics.levelsParallel, 1u);
  EXPECT_EQ(book.metrics.parallelBatchCells, 600u);
  ASSERT_EQ(out.out.changed.size(), 600u);
  for (std::uint32_t r = 0; r < 600; ++r) {
    EXPECT_EQ(out.out.changed[r].row, r);
    EXPECT_EQ(out.out.changed[r].value, r % 7 ? num(2.0 * r) : CellValue::error(CellErrorKind::Div0));
  }
  EXPECT_EQ(book.metrics.cellsWithErrors, 86u);
}

TEST(Evaluation, APassedDeadlineLeavesCalcInEveryCell) {
  Workbook book;
  book.enter("A1", "1");
  book.enter("B1", "=A1+1");
  book.enter("C1", "=B1+1");
  AffectedOutput out = book.recalc(std::chrono::steady_clock::now() - std::chrono::seconds(1));
  EXPECT_TRUE(book.metrics.timedOut);
  EXPECT_EQ(book.value("B1"), CellValue::error(CellErrorKind::Calc));
  EXPECT_EQ(book.value("C1"), CellValue::error(CellErrorKind::Calc));
  ASSERT_EQ(out.out.errors.size(), 2u);
  EXPECT_EQ(out.out.errors[0].error, "Recalculation timeout exceeded");
}

TEST(Evaluation, CircularCellsAreLeftToTheCircularPass) {
  Workbook book;
  book.put(0, 0, "=B1+1", kSheet1, true);
  book.put(0, 1, "=A1+1", kSheet1, true);
  book.enter("C1", "=A1");
  EXPECT_EQ(book.recalc().circular.size(), 2u);
}

// The sweep gives, member by member, what evaluating each formula gives.
TEST(Evaluation, SweptColumnsEqualCellByCellEvaluation) {
  const char* kCriteria[] = {
      "=SUMIFS(Data!$C$1:$C$10000,Data!$A$1:$A$10000,$A{0})",
      "=SUMIFS(Data!$C$1:$C$10000,Data!$A$1:$A$10000,$A{0},Data!$B$1:$B$10000,\">3\")",
      "=COUNTIFS(Data!$A$1:$A$10000,$A{0},Data!$B$1:$B$10000,$B{0})",
      "=AVERAGEIFS(Data!$C$1:$C$10000,Data!$A$1:$A$10000,$A{0})",
      "=MAXIFS(Data!$C$1:$C$10000,Data!$B$1:$B$10000,$B{0})",
      "=MINIFS(Data!$C$1:$C$10000,Data!$A$1:$A$10000,\"k1*\",Data!$B$1:$B$10000,$B{0})",
      "=SUMIF(Data!$A$1:$A$10000,$A{0},Data!$C$1:$C$10000)*2",
      "=COUNTIF(Data!$A$1:$A$10000,$A{0})",
      "=SUMIFS(Data!$C$1:$C$10000,Data!$B$1:$B$10000,\">=\"&$B{0},Data!$B$1:$B$10000,\"<\"&$C{0})",
      "=COUNTIFS(Data!$B$1:$B$10000,\">\"&$B{0})/$D$1",
  };
  std::mt19937_64 random(20261218);
  auto pick = [&](int n) { return int(random() % std::uint64_t(n)); };
  for (const char* pattern : kCriteria) {
    // The plain SUMIFS column at full length, the other shapes over fewer rows.
    const std::uint32_t kRows = pattern == kCriteria[0] ? 10000 : 2000;
    Workbook book;
    for (std::uint32_t r = 0; r < kRows; ++r) {
      const int k = pick(40);
      // Keys as texts, numbers and numeric texts; amounts with texts, blanks and errors mixed in.
      book.put(r, 0, k < 30 ? "k" + std::to_string(k) : k < 36 ? std::to_string(k) : "K" + std::to_string(k % 5), kData);
      book.put(r, 1, std::to_string(pick(8)), kData);
      const int a = pick(100);
      book.put(r, 2, a < 90 ? std::to_string(a * 1.25 - 30) : a < 95 ? "text" : a < 99 ? "" : "#N/A", kData);
    }
    book.put(0, 3, "4");
    for (std::uint32_t r = 0; r < kRows; ++r) {
      const int k = pick(42);
      book.put(r, 0, k < 30 ? "k" + std::to_string(k) : k < 36 ? std::to_string(k) : k < 41 ? "k" + std::to_string(k) : "");
      book.put(r, 1, std::to_string(pick(9)));
      book.put(r, 2, std::to_string(pick(9) + 2));
    }
    book.recalc();
    for (std::uint32_t r = 0; r < kRows; ++r) {
      std::string formula = pattern;
      for (std::size_t at; (at = formula.find("{0}")) != std::string::npos;) formula.replace(at, 3, std::to_string(r + 1));
      book.put(r, 4, formula, kSheet1, true);
    }
    book.recalc();
    EXPECT_EQ(book.metrics.aggPrepassCells, kRows) << pattern;
    eval::RangeCache ranges;
    for (std::uint32_t r = 0; r < kRows; ++r) {
      const CellId cell = *book.mirror.cell_id_at(kSheet1, r, 4);
      eval::MirrorContext context(eval::EvalHead{cell, kSheet1, &book.mirror}, nullptr, &ranges);
      eval::ValueResult direct = eval::sync_block_on(context, book.state.formulas.find(cell)->value.ast);
      ASSERT_TRUE(direct.has_value()) << pattern;
      const CellValue* swept = mirror::cell_value_at(book.mirror, kSheet1, r, 4);
      CellValue expected = direct->is_null() ? num(0) : *direct;
      ASSERT_TRUE(cell_values_equal(*swept, expected) || *swept == expected)
          << pattern << " row " << r + 1 << ": " << debug_text(*swept) << " vs " << debug_text(expected);
    }
  }
}

}  // namespace
}  // namespace zem::core::scheduler
