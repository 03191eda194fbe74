#include <gtest/gtest.h>

#include <random>

#include "compute/core/crates/compute-graph/src/affected.hpp"
#include "compute/core/crates/compute-graph/tests/grid_support.hpp"

namespace zem::graph {
namespace {

using testing::Grid;
using testing::sheet;

// The collection settled one queued cell after the other, as plainly as it
// can be written; the graph's walk runs ahead and must agree with it in
// every cell, edge and position, and in their order.
AffectedCells settle_one_by_one(const DependencyGraph& g, std::span<const CellId> changed, PositionLookup& lookup) {
  AffectedCells result;
  OrderedCellSet& cells = result.cells;
  for (CellId cell : changed) cells.insert(cell);
  for (CellId cell : g.volatile_cells) cells.insert(cell);
  bool all_added = false;
  for (std::uint32_t head = 0; head < cells.size(); ++head) {
    if (const CellSet* dependents = g.dependents_of(cells[head])) {
      for (CellId d : *dependents) result.facts.direct_edges.emplace_back(head, cells.insert_or_find(d));
    }
    std::optional<CellAddress> at = lookup.locate(cells[head]);
    result.facts.positions.push_back(at);
    if (!at) {
      result.missing_position = true;
      if (!all_added) {
        for (const auto& entry : g.range_dependents) {
          for (CellId reader : entry.value) cells.insert(reader);
        }
      }
      all_added = true;
      continue;
    }
    if (const SheetRangeIndex* tree = g.tree_of(at->sheet)) {
      tree->visit_containing(at->row, at->col, [&](const RangeKey& key) {
        if (const CellSet* readers = g.readers_of(key)) {
          for (CellId reader : *readers) cells.insert(reader);
        }
      });
    }
  }
  return result;
}

// Long chains down the columns of two sheets, with rectangles that hold
// chain cells, whole columns, cells the mirror cannot place and readers
// filed without a list, so that the walk ahead is often taken back.
struct ChainWorkbook {
  explicit ChainWorkbook(std::uint64_t trial) : rng(trial) {
    for (std::uint64_t s = 1; s <= 2; ++s) {
      for (std::uint32_t c = 0; c < kCols; ++c) {
        for (std::uint32_t r = 0; r < kRows; ++r) cells.push_back(grid.at(r, c, sheet(s)));
      }
    }
    for (int i = 0; i < 4; ++i) cells.push_back(grid.unplaced(std::uint64_t(i)));
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (rng() % 5 == 0) continue;
      PrecedentList list;
      if (i > 0 && rng() % 4 != 0) list.push_back(Precedent::cell(cells[i - 1]));
      if (rng() % 6 == 0) list.push_back(Precedent::cell(cells[rng() % cells.size()]));
      if (rng() % 8 == 0) list.push_back(Precedent::range(random_key(), rng() % 3 == 0));
      g.set_precedents(cells[i], list, rng() % 2 == 0);
      if (rng() % 40 == 0) g.volatile_cells.insert(cells[i]);
    }
    if (rng() % 3 == 0) g.range_dependents[random_key()].insert(grid.at(kRows + 5, 0, sheet(1)));
    g.add_precedents_bulk();
  }

  RangeKey random_key() {
    std::uint32_t c = std::uint32_t(rng() % kCols);
    std::uint32_t r1 = std::uint32_t(rng() % kRows);
    std::uint32_t r2 = rng() % 4 == 0 ? testing::kLastRow : r1 + std::uint32_t(rng() % 6);
    return RangeKey{sheet(1 + rng() % 2), r1, c, r2, c + std::uint32_t(rng() % 2)};
  }

  static constexpr std::uint32_t kRows = 150;
  static constexpr std::uint32_t kCols = 3;
  std::mt19937_64 rng;
  Grid grid;
  DependencyGraph g;
  std::vector<CellId> cells;
};

TEST(AffectedWalk, AgreesWithSettlingOneCellAtATime) {
  std::size_t reached = 0;
  for (std::uint64_t trial = 1; trial <= 150; ++trial) {
    ChainWorkbook wb(trial);
    std::vector<CellId> changed;
    for (int i = int(wb.rng() % 3); i >= 0; --i) changed.push_back(wb.cells[wb.rng() % wb.cells.size()]);
    PositionLookup expected_lookup{wb.grid};
    AffectedCells expected = settle_one_by_one(wb.g, changed, expected_lookup);
    PositionLookup lookup{wb.grid};
    AffectedCells got = collect_affected_cells(wb.g, changed, lookup);
    ASSERT_EQ(std::vector<CellId>(got.cells.begin(), got.cells.end()),
              std::vector<CellId>(expected.cells.begin(), expected.cells.end()))
        << "trial " << trial;
    EXPECT_EQ(got.facts.direct_edges, expected.facts.direct_edges) << "trial " << trial;
    EXPECT_EQ(got.facts.positions, expected.facts.positions) << "trial " << trial;
    EXPECT_EQ(got.missing_position, expected.missing_position) << "trial " << trial;
    EXPECT_EQ(lookup.missing_position, expected_lookup.missing_position) << "trial " << trial;
    for (std::uint32_t i = 0; i < got.cells.size(); ++i) EXPECT_EQ(got.cells.index_of(got.cells[i]), i);
    reached += got.cells.size();
  }
  EXPECT_GT(reached, 150u * 50);
}

}  // namespace
}  // namespace zem::graph
