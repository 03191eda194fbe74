#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "compute/core/crates/compute-graph/src/interval_tree.hpp"
#include "compute/core/crates/compute-graph/src/sheet_range_index.hpp"
#include "compute/core/crates/compute-graph/tests/grid_support.hpp"

namespace zem::graph {
namespace {

using testing::key_of;

std::vector<RangeKey> found(const IntervalTree& tree, std::uint32_t row, std::uint32_t col) {
  std::vector<RangeKey> out;
  for (const RangeKey* key : ranges_containing(tree, row, col)) out.push_back(*key);
  return out;
}

struct ContainmentCase {
  const char* name;
  std::vector<RangeKey> keys;
  std::uint32_t row;
  std::uint32_t col;
  std::vector<RangeKey> expected;
};

class IntervalTreeContainment : public ::testing::TestWithParam<ContainmentCase> {};

TEST_P(IntervalTreeContainment, ReportsExactlyTheContainingRectangles) {
  const ContainmentCase& c = GetParam();
  IntervalTree tree = IntervalTree::build(c.keys);
  std::vector<RangeKey> got = found(tree, c.row, c.col);
  EXPECT_EQ(got, c.expected);
}

RangeKey rows_cols(std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2) {
  return RangeKey{testing::sheet(1), r1, c1, r2, c2};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalTreeContainment,
    ::testing::Values(
        ContainmentCase{"empty", {}, 0, 0, {}},
        ContainmentCase{"single_cell_hit", {rows_cols(0, 0, 0, 0)}, 0, 0, {rows_cols(0, 0, 0, 0)}},
        ContainmentCase{"single_cell_next_column", {rows_cols(0, 0, 0, 0)}, 0, 1, {}},
        ContainmentCase{"single_cell_next_row", {rows_cols(0, 0, 0, 0)}, 1, 0, {}},
        ContainmentCase{"first_corner_inclusive", {rows_cols(2, 1, 5, 3)}, 2, 1, {rows_cols(2, 1, 5, 3)}},
        ContainmentCase{"last_corner_inclusive", {rows_cols(2, 1, 5, 3)}, 5, 3, {rows_cols(2, 1, 5, 3)}},
        ContainmentCase{"interior", {rows_cols(2, 1, 5, 3)}, 3, 2, {rows_cols(2, 1, 5, 3)}},
        ContainmentCase{"row_after", {rows_cols(2, 1, 5, 3)}, 6, 1, {}},
        ContainmentCase{"column_after", {rows_cols(2, 1, 5, 3)}, 2, 4, {}},
        ContainmentCase{"duplicates_both_reported", {rows_cols(1, 1, 2, 2), rows_cols(1, 1, 2, 2)}, 1, 1,
                        {rows_cols(1, 1, 2, 2), rows_cols(1, 1, 2, 2)}},
        ContainmentCase{"whole_column_and_whole_row",
                        {key_of("C:C"), key_of("5:5"), key_of("A1:B2")},
                        4,
                        2,
                        {key_of("C:C"), key_of("5:5")}},
        // The root starts below the row; the left subtree holds the hit.
        ContainmentCase{"descends_left_past_later_rows",
                        {rows_cols(0, 0, 9, 0), rows_cols(5, 0, 5, 0), rows_cols(6, 0, 6, 0)},
                        1,
                        0,
                        {rows_cols(0, 0, 9, 0)}},
        // A tall rectangle deep on the left is found through subtree maxima.
        ContainmentCase{"tall_rectangle_deep_left",
                        {rows_cols(0, 0, 100, 0), rows_cols(1, 0, 1, 0), rows_cols(2, 0, 2, 0), rows_cols(3, 0, 3, 0),
                         rows_cols(4, 0, 4, 0), rows_cols(5, 0, 5, 0), rows_cols(6, 0, 6, 0)},
                        50,
                        0,
                        {rows_cols(0, 0, 100, 0)}}),
    [](const ::testing::TestParamInfo<ContainmentCase>& info) { return std::string(info.param.name); });

TEST(IntervalTree, SevenKeysBalanceWithRootInMiddleAndNodesInPreOrder) {
  std::vector<RangeKey> keys;
  for (std::uint32_t r : {6u, 2u, 0u, 5u, 3u, 1u, 4u}) keys.push_back(rows_cols(r, 0, r, 0));
  IntervalTree tree = IntervalTree::build(keys);
  std::vector<std::uint32_t> order;
  for (const auto& node : tree.nodes()) order.push_back(node.range.r1);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 1, 0, 2, 5, 4, 6}));
  EXPECT_EQ(tree.nodes()[0].max_end, 6u);
  EXPECT_EQ(tree.nodes()[1].max_end, 2u);
  EXPECT_EQ(tree.nodes()[0].left, 1u);
  EXPECT_EQ(tree.nodes()[0].right, 4u);
}

TEST(IntervalTree, AgreesWithAScanOnRandomRectangles) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint32_t> coord(0, 40);
  for (int round = 0; round < 30; ++round) {
    std::vector<RangeKey> keys;
    int count = int(rng() % 60);
    for (int i = 0; i < count; ++i) {
      std::uint32_t r1 = coord(rng), r2 = coord(rng), c1 = coord(rng), c2 = coord(rng);
      keys.push_back(rows_cols(std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)));
    }
    IntervalTree tree = IntervalTree::build(keys);
    for (std::uint32_t row = 0; row <= 41; row += 3) {
      for (std::uint32_t col = 0; col <= 41; col += 5) {
        std::vector<RangeKey> expected;
        for (const RangeKey& k : keys) {
          if (k.contains(k.sheet, row, col)) expected.push_back(k);
        }
        std::vector<RangeKey> got = found(tree, row, col);
        auto by_corners = [](const RangeKey& a, const RangeKey& b) {
          return std::tie(a.r1, a.c1, a.r2, a.c2) < std::tie(b.r1, b.c1, b.r2, b.c2);
        };
        std::sort(expected.begin(), expected.end(), by_corners);
        std::sort(got.begin(), got.end(), by_corners);
        ASSERT_EQ(got, expected) << "row " << row << " col " << col;
      }
    }
  }
}

}  // namespace
}  // namespace zem::graph

namespace zem::graph {
namespace {

// Rectangles grouped by column span answer exactly what one tree would.
TEST(SheetRangeIndex, AgreesWithAScanAcrossColumnSpans) {
  std::mt19937 rng(9);
  std::uniform_int_distribution<std::uint32_t> coord(0, 30);
  std::vector<RangeKey> keys;
  for (int i = 0; i < 300; ++i) {
    std::uint32_t r1 = coord(rng), r2 = coord(rng), c1 = coord(rng) % 6, c2 = c1 + coord(rng) % 3;
    keys.push_back(RangeKey{testing::sheet(1), std::min(r1, r2), c1, std::max(r1, r2), c2});
  }
  keys.push_back(testing::key_of("A:A"));
  keys.push_back(testing::key_of("4:4"));
  SheetRangeIndex index = SheetRangeIndex::build(keys);
  EXPECT_EQ(index.size(), keys.size());
  for (std::uint32_t row = 0; row <= 31; ++row) {
    for (std::uint32_t col = 0; col <= 9; ++col) {
      std::size_t expected = 0;
      for (const RangeKey& k : keys) expected += k.contains(k.sheet, row, col) ? 1 : 0;
      std::vector<const RangeKey*> got = ranges_containing(index, row, col);
      ASSERT_EQ(got.size(), expected) << row << "," << col;
      for (const RangeKey* k : got) ASSERT_TRUE(k->contains(k->sheet, row, col));
    }
  }
}

}  // namespace
}  // namespace zem::graph
