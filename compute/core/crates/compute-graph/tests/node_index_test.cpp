#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "compute/core/crates/compute-graph/src/node_index.hpp"

namespace zem::graph {
namespace {

using cell::CellId;

// Large enough that its arrays are touched in advance by the pool, and grown
// past its room so that every node is filed again.
TEST(NodeIndex, FindsEveryFiledCellAcrossGrowth) {
  std::vector<CellId> cells;
  for (std::uint64_t i = 0; i < 3000000; ++i) cells.push_back(CellId(i % 7, i * 0x9E3779B97F4A7C15ull));
  auto cell_of = [&](std::uint32_t node) { return cells[node]; };
  NodeIndex index;
  index.reserve(1000000, cell_of);
  for (std::uint32_t node = 0; node < cells.size(); ++node) {
    auto [found, filed] = index.find_or_insert(cells[node], node, cell_of);
    ASSERT_TRUE(filed);
    ASSERT_EQ(found, node);
  }
  for (std::uint32_t node = 0; node < cells.size(); node += 97) {
    EXPECT_EQ(index.find(cells[node], cell_of), node);
    EXPECT_EQ(index.find_or_insert(cells[node], 0, cell_of), std::make_pair(node, false));
  }
  EXPECT_EQ(index.find(CellId(99, 1), cell_of), kNoNode);
  index.clear();
  EXPECT_EQ(index.find(cells[5], cell_of), kNoNode);
}

}  // namespace
}  // namespace zem::graph
