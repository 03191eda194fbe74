#include <cmath>
#include <limits>

#include "compute/core/src/scheduler/src/parallel_registration.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

constexpr double kLargest = std::numeric_limits<double>::max();

// Two cells naming each other, entered without the cycle refusal.
void enter_cycle(Workbook& book, const char* a1, const char* b1) {
  book.put(0, 0, a1, kSheet1, true);
  book.put(0, 1, b1, kSheet1, true);
}

TEST(Circular, WithoutIterationEachCellIsEvaluatedOnceInPositionOrder) {
  Workbook book;
  enter_cycle(book, "=B1+1", "=A1+1");
  book.enter("C1", "=A1*10");  // behind the cycle
  book.enter("D1", "=2+5");    // unrelated
  domain::RecalcResult r = book.full();
  // A1 sees the seeded 0 of B1; B1 sees A1's new value.
  EXPECT_EQ(book.value("A1"), num(1));
  EXPECT_EQ(book.value("B1"), num(2));
  EXPECT_EQ(book.value("C1"), num(10));
  EXPECT_EQ(book.value("D1"), num(7));
  ASSERT_GE(r.changedCells.size(), 2u);
  EXPECT_EQ(r.changedCells[0].cellId, id_text(book.cell("A1").value));
  EXPECT_EQ(r.changedCells[1].cellId, id_text(book.cell("B1").value));
  EXPECT_TRUE(r.errors.empty());
  EXPECT_TRUE(r.metrics.hasCircularRefs);
  EXPECT_EQ(r.metrics.circularCellCount, 2u);
  EXPECT_FALSE(r.metrics.iterativeConverged);
  EXPECT_EQ(r.metrics.iterativeIterations, 0u);
  EXPECT_EQ(r.metrics.iterativeMaxDelta, 0);
  EXPECT_EQ(r.metrics.cellsEvaluated, 0u);

  // A second pass starts from the values the first left.
  book.full();
  EXPECT_EQ(book.value("A1"), num(3));
  EXPECT_EQ(book.value("C1"), num(30));
}

TEST(Circular, CellsOfLaterSheetsComeAfterEarlierSheets) {
  Workbook book;
  book.state.sheet_order.try_emplace(kData).first->value = 0;
  book.state.sheet_order.try_emplace(kSheet1).first->value = 1;
  // Sheet1!A1 = Data!A5 + 1 and Data!A5 = Sheet1!A1 + 1: Data comes first.
  book.cell("A1");
  book.cell("A5", kData);
  book.put(0, 0, "=Data!A5+1", kSheet1, true);
  book.put(4, 0, "=Sheet1!A1+1", kData, true);
  EXPECT_TRUE(book.full().metrics.hasCircularRefs);
  EXPECT_EQ(book.value("A5", kData), num(1));
  EXPECT_EQ(book.value("A1"), num(2));
}

TEST(Circular, IterationStopsAsTheSettingsSay) {
  const struct {
    const char* a1;
    const char* b1;
    CalcSettings settings;
    std::uint32_t iterations;
    bool converged;
    double a1_value;
  } cases[] = {
      // Settles towards 2: stops once a pass changes less than max_change.
      {"=B1/2+1", "=A1", {true, 100, 0.001}, 11, true, 2},
      // Never settles: runs to the limit.
      {"=B1+1", "=A1", {true, 100, 0.001}, 100, false, 100},
      // No pass at all.
      {"=B1+1", "=A1", {true, 0, 0.001}, 0, false, 0},
      // Values that do not move: converged at pass 1, unless max_change can
      // never be beaten (0, NaN): then three stagnant passes stop it.
      {"=B1", "=A1", {true, 100, 0.001}, 1, true, 0},
      {"=B1", "=A1", {true, 100, 0}, 4, false, 0},
      {"=B1", "=A1", {true, 100, std::nan("")}, 4, false, 0},
      // Text results are not measured.
      {"=B1&\"\"", "=A1&\"\"", {true, 100, 0.001}, 1, true, kLargest},
  };
  for (const auto& c : cases) {
    Workbook book;
    book.state.settings = c.settings;
    enter_cycle(book, c.a1, c.b1);
    domain::RecalcResult r = book.full();
    EXPECT_EQ(r.metrics.iterativeIterations, c.iterations) << c.a1;
    EXPECT_EQ(r.metrics.iterativeConverged, c.converged) << c.a1;
    if (c.a1_value != kLargest) {
      ASSERT_NE(book.value("A1").as_number(), nullptr) << c.a1;
      EXPECT_NEAR(*book.value("A1").as_number(), c.a1_value, 0.002) << c.a1;
    }
    if (c.converged) EXPECT_LT(r.metrics.iterativeMaxDelta, c.settings.max_change);
    if (c.iterations == 0) EXPECT_EQ(r.metrics.iterativeMaxDelta, kLargest);
  }
}

TEST(Circular, OptionsApplyToOnePassOnly) {
  Workbook book;
  enter_cycle(book, "=B1+1", "=A1");
  domain::RecalcResult r = book.full({.iterative = true, .max_iterations = 5});
  EXPECT_EQ(r.metrics.iterativeIterations, 5u);
  EXPECT_EQ(book.value("A1"), num(5));
  EXPECT_FALSE(book.state.settings.iterative);
  EXPECT_EQ(book.state.settings.max_iterations, 100u);
  r = book.full();
  EXPECT_EQ(r.metrics.iterativeIterations, 0u);
  EXPECT_EQ(book.value("A1"), num(6));
}

TEST(Circular, AnUnboundedIterationLimitEndsAtHalfTheBudget) {
  Workbook book;
  book.state.budget = std::chrono::milliseconds(40);
  book.state.settings = {true, std::numeric_limits<std::uint32_t>::max(), 0.001};
  enter_cycle(book, "=B1+1", "=A1");
  domain::RecalcResult r = book.full();
  EXPECT_FALSE(r.metrics.iterativeConverged);
  EXPECT_GT(r.metrics.iterativeIterations, 1u);
  EXPECT_LT(r.metrics.iterativeIterations, std::numeric_limits<std::uint32_t>::max());
  // The pass stopped before its count: the values are those of the last complete pass.
  EXPECT_EQ(book.value("A1"), num(r.metrics.iterativeIterations - 1));
}

TEST(Circular, AnEditThatBreaksTheCycleEndsCircularEvaluation) {
  Workbook book;
  enter_cycle(book, "=B1+1", "=A1+1");
  book.enter("C1", "=A1*10");
  EXPECT_TRUE(book.full().metrics.hasCircularRefs);
  book.enter("B1", "5");
  domain::RecalcResult r = book.dependents();
  EXPECT_FALSE(r.metrics.hasCircularRefs);
  EXPECT_EQ(book.value("A1"), num(6));
  EXPECT_EQ(book.value("C1"), num(60));
  ASSERT_EQ(r.changedCells.size(), 3u);
  EXPECT_EQ(r.changedCells[0].cellId, id_text(book.cell("B1").value));  // the entered value first
  EXPECT_EQ(r.changedCells[0].value, num(5));
}

TEST(Circular, AnEditFeedingACycleRecalculatesItOnce) {
  Workbook book;
  book.enter("D1", "1");
  enter_cycle(book, "=B1+D1", "=A1");
  EXPECT_TRUE(book.full().metrics.hasCircularRefs);
  book.enter("D1", "10");
  domain::RecalcResult r = book.dependents();
  EXPECT_TRUE(r.metrics.hasCircularRefs);
  EXPECT_EQ(book.value("A1"), num(11));  // B1 still held 1
  std::size_t a1_records = 0;
  for (const auto& c : r.changedCells) a1_records += c.cellId == id_text(book.cell("A1").value);
  EXPECT_EQ(a1_records, 1u);
}

TEST(Circular, AMillionCellCycleIsEvaluatedOnceEach) {
  constexpr std::uint32_t kCells = 1'000'000;
  Workbook book;
  std::vector<FormulaItem> items;
  items.reserve(kCells);
  for (std::uint32_t r = 0; r < kCells; ++r) {
    const CellId id = cell_id_at_or_create(book.mirror, *book.state.cell_ids, kSheet1, r, 0);
    items.push_back({id, kSheet1, "=A" + std::to_string((r + 1) % kCells + 1) + "+1"});
  }
  register_formulas_parallel(book.state, book.mirror, std::move(items));
  domain::RecalcResult r = book.full();
  EXPECT_TRUE(r.metrics.hasCircularRefs);
  EXPECT_EQ(r.metrics.circularCellCount, kCells);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.changedCells.size(), kCells);
  EXPECT_EQ(book.value("A1"), num(1));
  EXPECT_EQ(book.value("A1000000"), num(2));
}

}  // namespace
}  // namespace zem::core::scheduler
