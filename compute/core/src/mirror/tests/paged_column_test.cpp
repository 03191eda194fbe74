#include "compute/core/src/mirror/src/paged_column.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace zem::core::mirror {
namespace {

constexpr std::uint64_t P = PagedColumn::kPageRows;

// (first row, row count, whether it holds values)
using Stretch = std::tuple<std::uint64_t, std::uint64_t, bool>;

std::vector<Stretch> runs_of(const PagedColumn* column, std::uint64_t begin, std::uint64_t end) {
  std::vector<Stretch> runs;
  for (ColumnRuns walk(column, begin, end); auto run = walk.next();) {
    runs.emplace_back(run->row, run->count, !run->empty());
    if (!run->empty()) {
      // A run's values are the column's values at its rows.
      for (std::uint64_t i = 0; i < run->count; ++i) EXPECT_EQ(run->span()[i], column->at(std::uint32_t(run->row + i)));
    }
  }
  return runs;
}

// Values at rows 3 and 2P + 5: pages 0 and 2 exist, page 1 does not.
PagedColumn two_pages() {
  PagedColumn column;
  column.lengthen(4 * P);
  column.set(3, CellValue::number(3));
  column.set(std::uint32_t(2 * P + 5), CellValue::number(5));
  return column;
}

TEST(PagedColumn, RunsCoverTheRowsAskedInOrderWithEmptyStretchesWhole) {
  const PagedColumn column = two_pages();
  struct Case {
    std::uint64_t begin, end;
    std::vector<Stretch> runs;
  } cases[] = {
      {0, 4 * P, {{0, P, true}, {P, P, false}, {2 * P, P, true}, {3 * P, P, false}}},
      {2, 3, {{2, 1, true}}},
      {P + 1, 2 * P + 6, {{P + 1, P - 1, false}, {2 * P, 6, true}}},
      // Past the length and the last page, out to the grid's end and beyond.
      {3 * P, std::uint64_t(1) << 32, {{3 * P, (std::uint64_t(1) << 32) - 3 * P, false}}},
      {5, 5, {}},
      {7, 5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(runs_of(&column, c.begin, c.end), c.runs) << c.begin << ".." << c.end;
}

TEST(PagedColumn, AMissingColumnReadsAsOneEmptyRun) {
  EXPECT_EQ(runs_of(nullptr, 10, 1'048'576), (std::vector<Stretch>{{10, 1'048'566, false}}));
}

TEST(PagedColumn, ReadsNullWhereNoValueWasStoredAndMakesNoPageForNull) {
  PagedColumn column = two_pages();
  EXPECT_EQ(column.page_count(), 2u);
  column.set(std::uint32_t(P), CellValue::null());
  column.set(UINT32_MAX, CellValue::null());
  EXPECT_EQ(column.page_count(), 2u);
  EXPECT_TRUE(column.at(std::uint32_t(P)).is_null());
  EXPECT_TRUE(column.at(UINT32_MAX).is_null());
  EXPECT_EQ(column.at(3), CellValue::number(3));
  // A page made before the others keeps the directory in row order.
  column.set(UINT32_MAX, CellValue::number(9));
  column.set(std::uint32_t(P + 1), CellValue::number(1));
  EXPECT_EQ(column.page_count(), 4u);
  EXPECT_LT(column.heap_bytes(), 5 * sizeof(PagedColumn::Page));
  EXPECT_EQ(column.at(UINT32_MAX), CellValue::number(9));
  EXPECT_EQ(column.at(std::uint32_t(P + 1)), CellValue::number(1));
  EXPECT_EQ(column.at(std::uint32_t(2 * P + 5)), CellValue::number(5));
}

TEST(PagedColumn, BuilderHandsEachSlotOutFreshOnceAndSortsPagesByRow) {
  PagedColumn::Builder builder;
  bool fresh = false;
  for (std::uint32_t row : {std::uint32_t(5 * P), 1u, std::uint32_t(3 * P + 2)}) {
    builder.slot(row, fresh) = CellValue::number(row);
    EXPECT_TRUE(fresh) << row;
  }
  builder.slot(1, fresh);
  EXPECT_FALSE(fresh);
  const PagedColumn column = std::move(builder).finish(6 * P);
  EXPECT_EQ(column.size(), 6 * P);
  EXPECT_EQ(column.page_count(), 3u);
  EXPECT_EQ(runs_of(&column, 0, 6 * P), (std::vector<Stretch>{{0, P, true},
                                                           {P, 2 * P, false},
                                                           {3 * P, P, true},
                                                           {4 * P, P, false},
                                                           {5 * P, P, true}}));
  EXPECT_EQ(column.at(std::uint32_t(3 * P + 2)), CellValue::number(3 * P + 2));
}

}  // namespace
}  // namespace zem::core::mirror
