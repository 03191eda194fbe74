#include "compute/core/src/scheduler/src/spill_refresh.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

TEST(SpillRefresh, ReadersOfANewSpillAreaAreCollectedAndEvaluatedAgain) {
  Workbook book;
  for (const char* a1 : {"C1", "C2", "C3"}) book.enter(a1, std::string(1, a1[1]));
  book.enter("D1", "=E2");          // evaluated before E1 spills over E2
  book.enter("E1", "=C1:C3*2");
  AffectedOutput pass = book.recalc();
  EXPECT_EQ(book.value("E2"), num(4));
  EXPECT_EQ(book.value("D1"), num(0));
  ASSERT_EQ(pass.out.deltas.size(), 1u);
  ASSERT_EQ(pass.out.projections.size(), 1u);
  EXPECT_EQ(pass.out.projections[0].projectionCells.size(), 2u);

  PassCaches caches;
  RecalcDelta delta = refresh_range_dependencies(book.state, book.mirror, pass.out.deltas,
                                                 std::chrono::steady_clock::now() + std::chrono::hours(1), 0, caches);
  EXPECT_EQ(book.value("D1"), num(4));
  ASSERT_EQ(delta.changed.size(), 1u);
  const graph::PrecedentList* list = book.state.graph.precedents_of(book.cell("D1"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(std::ranges::any_of(*list, [&](const graph::Precedent& p) {
    return p.is_cell() && p.cell_id() == book.cell("E1");
  }));
  // Past the cascade's depth, or with no change, nothing is done.
  EXPECT_TRUE(refresh_range_dependencies(book.state, book.mirror, pass.out.deltas,
                                         std::chrono::steady_clock::now() + std::chrono::hours(1), 5, caches)
                  .changed.empty());
  EXPECT_TRUE(refresh_range_dependencies(book.state, book.mirror, {},
                                         std::chrono::steady_clock::now() + std::chrono::hours(1), 0, caches)
                  .changed.empty());
}

// D1 computes the IF call before E1 spills over E2:E3; no later evaluation
// of that call, in this pass or the refresh, may reuse the array from before.
TEST(SpillRefresh, SharedCallsOverANewSpillAreaAreComputedAgain) {
  Workbook book;
  for (const char* a1 : {"C1", "C2", "C3"}) book.enter(a1, std::string(1, a1[1]));
  book.enter("D1", "=SUM(IF(E2:E3>0,E2:E3,0))");
  book.enter("E1", "=C1:C3*2");
  book.enter("F1", "=SUM(IF(E2:E3>0,E2:E3,0))+E1");
  AffectedOutput pass = book.recalc();
  EXPECT_EQ(book.value("D1"), num(0));
  EXPECT_EQ(book.value("F1"), num(12));

  PassCaches caches;
  refresh_range_dependencies(book.state, book.mirror, pass.out.deltas,
                             std::chrono::steady_clock::now() + std::chrono::hours(1), 0, caches);
  EXPECT_EQ(book.value("D1"), num(10));
  EXPECT_EQ(book.value("F1"), num(12));
}

TEST(SpillRefresh, ABlockedSpillShowsSpillAndClearsNothing) {
  Workbook book;
  for (const char* a1 : {"C1", "C2", "C3"}) book.enter(a1, "1");
  book.enter("E3", "x");
  book.enter("E1", "=C1:C3*2");
  book.recalc();
  EXPECT_EQ(book.value("E1"), CellValue::error(CellErrorKind::Spill));
  EXPECT_EQ(book.value("E3"), txt("x"));
  book.enter("E3", "");
  book.edited.push_back(book.cell("E1"));
  book.recalc();
  EXPECT_EQ(book.value("E1"), num(2));
  EXPECT_EQ(book.value("E3"), num(2));
}

}  // namespace
}  // namespace zem::core::scheduler
