#include "compute/core/src/eval/src/engine/aggregate.hpp"
#include "compute/core/src/eval/src/functions/dense_aggregate.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

// Column A: TRUE, 1, 3, #N/A, 9, "", "x", (empty), 2.5; column B: numbers only;
// column C: text only.
mirror::DocMirror book() {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data",
                     {{1, 0, 0, CellValue::boolean(true)},
                      {2, 1, 0, num(1)},
                      {3, 2, 0, num(3)},
                      {4, 3, 0, CellValue::error(CellErrorKind::Na, "m")},
                      {5, 4, 0, num(9)},
                      {6, 5, 0, text("")},
                      {7, 6, 0, text("x")},
                      {9, 8, 0, num(2.5)},
                      {10, 0, 1, num(4)},
                      {11, 1, 1, num(-2)},
                      {12, 2, 1, num(0.5)},
                      {13, 0, 2, text("a")},
                      {14, 1, 2, text("b")}}));
  return m;
}

struct Case {
  const char* formula;
  CellValue expected;
};

TEST(Aggregates, CountBooleansEmptiesAndTextsByWhereTheyComeFrom) {
  mirror::DocMirror m = book();
  const Case cases[] = {
      {"=SUM()", num(0)},
      {"=AVERAGE()", err(CellErrorKind::Div0)},
      {"=COUNT()", num(0)},
      {"=MAX()", num(0)},
      {"=SUM(TRUE,1)", num(2)},
      {"=SUM(A1:A2)", num(1)},
      {"=SUM(A1)", num(0)},
      {"=SUM(\"3\",1)", num(1)},
      {"=COUNT(TRUE,5)", num(1)},
      {"=COUNTA(A4:A6)", num(3)},
      {"=COUNTBLANK(\"\")", num(1)},
      {"=AVERAGE(,4)", num(2)},
      {"=AVERAGE(Z1,4)", num(4)},
      {"=AVERAGE(C1:C2)", err(CellErrorKind::Div0)},
      {"=MIN(C1:C2)", num(0)},
      {"=MAX(A3:A5)", err(CellErrorKind::Na)},
      {"=SUM({1,#N/A})", err(CellErrorKind::Na)},
      {"=SUM((A1:A2))", num(1)},
      {"=SUM(Data!A1:A2)", num(1)},
      {"=SUM(1E308,1E308)", err(CellErrorKind::Num)},
      {"=SUM(-0)", num(0)},
      {"=MIN(B1:B3)", num(-2)},
      {"=MAX(B1:B3,10)", num(10)},
      {"=COUNTBLANK(A1:A9)", num(2)},
      {"=COUNTA(A1:A9)", num(8)},
  };
  for (const Case& c : cases) {
    ValueResult r = eval_in(m, c.formula);
    ASSERT_TRUE(r) << c.formula;
    EXPECT_EQ(*r, c.expected) << c.formula << " gave " << debug_text(*r);
  }
}

TEST(Aggregates, FastPathsAgreeWithReadingValuesOneByOne) {
  mirror::DocMirror m = book();
  const char* kinds[] = {"SUM", "AVERAGE", "COUNT", "COUNTA", "COUNTBLANK", "MIN", "MAX"};
  // Two arguments always take the general path.
  const std::pair<const char*, const char*> ranges[] = {
      {"A1:A9", "A1:A4,A5:A9"}, {"A2:A3", "A2,A3"}, {"B1:B3", "B1:B2,B3"}, {"A5:B9", "A5:A9,B5:B9"},
      {"B1:C3", "B1:B3,C1:C3"}, {"C1:C2", "C1,C2"}, {"B2:B40", "B2:B20,B21:B40"},
  };
  auto run = [&](const std::string& f) {
    ValueResult r = eval_in(m, f);
    return r ? debug_text(*r) : display(r.error());
  };
  for (const char* kind : kinds) {
    for (auto [one, split] : ranges) {
      std::string slow = run(fmt::format("={}({})", kind, split));
      EXPECT_EQ(run(fmt::format("={}({})", kind, one)), slow) << kind << " " << one << " from stored values";
      for (std::uint32_t col = 0; col < 3; ++col) build_numeric_column(m, S1, col);
      EXPECT_EQ(run(fmt::format("={}({})", kind, one)), slow) << kind << " " << one << " from numeric columns";
      for (std::uint32_t col = 0; col < 3; ++col) m.forget_column_caches(S1, col);
    }
  }
}

TEST(Aggregates, NumericColumnsAnswerWithoutReadingCells) {
  mirror::DocMirror m = book();
  NumericColumn column{{1, 2, 3}, {}, 0};
  ColumnFlags flags{{0b100}, 3};
  EXPECT_EQ(dense_aggregate(AggregateKind::Sum, &column, nullptr, 0, 9), num(6));
  EXPECT_EQ(dense_aggregate(AggregateKind::Average, &column, nullptr, 0, 9), num(2));
  EXPECT_EQ(dense_aggregate(AggregateKind::Sum, &column, &flags, 0, 9), num(3));
  EXPECT_EQ(dense_aggregate(AggregateKind::CountA, &column, &flags, 0, 9), num(3));
  EXPECT_EQ(dense_aggregate(AggregateKind::Sum, &column, nullptr, 5, 9), num(0));
  EXPECT_EQ(dense_aggregate(AggregateKind::Average, &column, nullptr, 5, 9), err(CellErrorKind::Div0));
  column.errors.emplace_back(1, CellErrorKind::Ref);
  EXPECT_EQ(dense_aggregate(AggregateKind::Max, &column, nullptr, 0, 9), err(CellErrorKind::Ref));
  EXPECT_EQ(dense_aggregate(AggregateKind::Count, &column, nullptr, 0, 9), num(3));
  EXPECT_EQ(dense_aggregate(AggregateKind::CountA, &column, nullptr, 0, 9), std::nullopt);
  EXPECT_EQ(dense_aggregate(AggregateKind::Sum, nullptr, nullptr, 0, 9), std::nullopt);
}

TEST(LogicalValues, NotAndErrorReplacementWorkElementByElement) {
  CellValue mixed = grid({num(1), text("x"), err(CellErrorKind::Div0)}, 3);
  EXPECT_EQ(logical_not_value(mixed), grid({boolean(false), err(CellErrorKind::Value), err(CellErrorKind::Div0)}, 3));
  EXPECT_EQ(logical_not_value(num(0)), boolean(true));
  CellValue errors = grid({num(1), err(CellErrorKind::Na), err(CellErrorKind::Ref)}, 3);
  EXPECT_EQ(replace_na_elements(errors, num(0)), grid({num(1), num(0), err(CellErrorKind::Ref)}, 3));
  EXPECT_EQ(replace_error_elements(errors, num(0)), grid({num(1), num(0), num(0)}, 3));
}

}  // namespace
}  // namespace zem::core::eval
