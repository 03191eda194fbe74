#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "compute/core/crates/compute-graph/src/topo.hpp"
#include "compute/core/crates/compute-graph/tests/grid_support.hpp"

namespace zem::graph {
namespace {

using testing::Grid;
using testing::sheet;

// A random workbook of small sheets where formulas read cells and plain
// rectangles, checked against a brute-force closure of its edge relation.
class RandomWorkbook {
 public:
  explicit RandomWorkbook(std::uint64_t trial, bool with_selective = false) : rng_(trial) {
    std::uniform_int_distribution<int> coord(0, kSide - 1);
    for (std::uint64_t s = 1; s <= 2; ++s) {
      for (std::uint32_t r = 0; r < kSide; ++r) {
        for (std::uint32_t c = 0; c < kSide; ++c) cells_.push_back(grid_.at(r, c, sheet(s)));
      }
    }
    for (CellId cell : cells_) {
      if (rng_() % 3 == 0) continue;  // a plain value
      PrecedentList list;
      for (int i = int(rng_() % 4); i > 0; --i) {
        if (rng_() % 2 == 0) {
          list.push_back(Precedent::cell(cells_[rng_() % cells_.size()]));
          continue;
        }
        std::uint32_t r1 = coord(rng_), r2 = coord(rng_), c1 = coord(rng_), c2 = coord(rng_);
        RangeKey key{sheet(1 + rng_() % 2), std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
        list.push_back(Precedent::range(key, with_selective && rng_() % 3 == 0));
      }
      if (rng_() % 10 == 0) list.push_back(Precedent::cell(cell));
      graph_.set_precedents(cell, list, rng_() % 2 == 0);
      if (rng_() % 25 == 0) graph_.volatile_cells.insert(cell);
    }
    graph_.add_precedents_bulk();
    index_.reserve(cells_.size());
    for (std::uint32_t i = 0; i < cells_.size(); ++i) index_[cells_[i]] = i;
  }

  const Grid& grid() const { return grid_; }
  const DependencyGraph& graph() const { return graph_; }
  const std::vector<CellId>& cells() const { return cells_; }
  std::mt19937_64& rng() { return rng_; }
  std::uint32_t number(CellId c) const { return index_.find(c)->value; }

  // Whether `reader` reads `source`: a Cell entry, or a plain rectangle
  // holding the source's position.
  bool reads(CellId reader, CellId source) const {
    const PrecedentList* list = graph_.precedents_of(reader);
    if (list == nullptr) return false;
    CellAddress at = *grid_.cell_address(source);
    return std::any_of(list->begin(), list->end(), [&](const Precedent& p) {
      return p.is_cell() ? p.cell_id() == source : p.key().contains(at.sheet, at.row, at.col);
    });
  }

  // reach[a][b]: b is reached from a through one or more edges inside `members`.
  std::vector<std::vector<bool>> closure(const std::vector<CellId>& members) const {
    std::size_t n = members.size();
    std::vector<std::vector<bool>> reach(n, std::vector<bool>(n, false));
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = 0; b < n; ++b) reach[a][b] = reads(members[b], members[a]);
    }
    for (std::size_t k = 0; k < n; ++k) {
      for (std::size_t a = 0; a < n; ++a) {
        if (!reach[a][k]) continue;
        for (std::size_t b = 0; b < n; ++b) reach[a][b] = reach[a][b] || reach[k][b];
      }
    }
    return reach;
  }

  static constexpr std::uint32_t kSide = 5;

 private:
  std::mt19937_64 rng_;
  Grid grid_;
  DependencyGraph graph_;
  std::vector<CellId> cells_;
  FlatMap<CellId, std::uint32_t> index_;
};

// Checks an order against the closure: circular cells are exactly those on
// a cycle, every other cell comes after its predecessors, and each cell
// appears once.
void expect_valid_order(const RandomWorkbook& wb, const std::vector<CellId>& members,
                        const std::vector<std::vector<CellId>>& levels, const std::vector<CellId>& circular) {
  auto reach = wb.closure(members);
  std::size_t n = members.size();
  FlatMap<CellId, std::size_t> slot;
  for (std::size_t i = 0; i < n; ++i) slot[members[i]] = i;

  std::vector<std::size_t> level_of(n, SIZE_MAX);
  std::size_t placed = 0;
  for (std::size_t l = 0; l < levels.size(); ++l) {
    ASSERT_FALSE(levels[l].empty());
    for (CellId c : levels[l]) {
      ASSERT_EQ(level_of[slot[c]], SIZE_MAX) << "placed twice";
      level_of[slot[c]] = l;
      ++placed;
    }
  }
  std::vector<bool> is_circular(n, false);
  for (CellId c : circular) {
    ASSERT_EQ(level_of[slot[c]], SIZE_MAX) << "circular cell also in a level";
    ASSERT_FALSE(is_circular[slot[c]]) << "circular twice";
    is_circular[slot[c]] = true;
    ++placed;
  }
  ASSERT_EQ(placed, n);
  for (std::size_t v = 0; v < n; ++v) {
    ASSERT_EQ(is_circular[v], bool(reach[v][v])) << "cycle membership of cell " << v;
    if (is_circular[v]) continue;
    for (std::size_t u = 0; u < n; ++u) {
      if (u == v || !wb.reads(members[v], members[u]) || is_circular[u]) continue;
      ASSERT_LT(level_of[u], level_of[v]) << "a cell is ordered before something it reads";
    }
  }
}

std::vector<std::vector<CellId>> concat(std::initializer_list<const CellLists*> parts) {
  std::vector<std::vector<CellId>> out;
  for (const CellLists* lists : parts) {
    for (auto& list : lists->to_vectors()) out.push_back(list);
  }
  return out;
}

TEST(OrderingProperty, AffectedOrderRespectsEveryEdgeAndIsolatesExactlyTheCycles) {
  std::size_t cycles_seen = 0;
  std::size_t downstream_seen = 0;
  for (std::uint64_t trial = 1; trial <= 60; ++trial) {
    RandomWorkbook wb(trial);
    std::vector<CellId> changed;
    for (int i = int(wb.rng()() % 4); i > 0; --i) changed.push_back(wb.cells()[wb.rng()() % wb.cells().size()]);
    PositionLookup lookup{wb.grid()};
    AffectedCells affected = collect_affected_cells(wb.graph(), changed, lookup);
    EXPECT_FALSE(affected.missing_position);
    std::vector<CellId> members(affected.cells.begin(), affected.cells.end());

    // Closed under reading: whoever reads an affected cell is affected.
    for (CellId reader : wb.cells()) {
      for (CellId source : members) {
        if (wb.reads(reader, source)) {
          ASSERT_TRUE(affected.cells.contains(reader)) << "trial " << trial;
        }
      }
    }
    // Ordered from what the collection learnt, and from the bare set.
    for (const AffectedTopoOrder& order : {topo_order_affected(wb.graph(), affected, lookup),
                                           topo_order_affected(wb.graph(), affected.cells, lookup)}) {
      std::vector<CellId> circular(order.cycles.items().begin(), order.cycles.items().end());
      cycles_seen += order.cycles.size();
      downstream_seen += order.downstream_levels.size();
      expect_valid_order(wb, members, concat({&order.levels, &order.downstream_levels}), circular);
      if (::testing::Test::HasFatalFailure()) FAIL() << "trial " << trial;

      // Downstream levels hold exactly the cells reached from a cycle.
      auto reach = wb.closure(members);
      std::vector<CellId> behind(order.downstream_levels.items().begin(), order.downstream_levels.items().end());
      for (std::size_t v = 0; v < members.size(); ++v) {
        if (reach[v][v]) continue;
        bool after_cycle = false;
        for (std::size_t u = 0; u < members.size(); ++u) after_cycle = after_cycle || (reach[u][u] && reach[u][v]);
        EXPECT_EQ(after_cycle, std::find(behind.begin(), behind.end(), members[v]) != behind.end())
            << "trial " << trial;
      }
    }
  }
  // The workbooks must exercise the component stages, not only layering.
  EXPECT_GT(cycles_seen, 20u);
  EXPECT_GT(downstream_seen, 20u);
}

TEST(OrderingProperty, FullOrderRespectsEveryEdgeAndIsolatesExactlyTheCycles) {
  for (std::uint64_t trial = 100; trial <= 160; ++trial) {
    RandomWorkbook wb(trial);
    std::vector<CellId> members;
    for (CellId c : wb.cells()) {
      if (wb.rng()() % 4 != 0) members.push_back(c);
    }
    std::shuffle(members.begin(), members.end(), wb.rng());
    TopoOrder order = topo_order_full(wb.graph(), members, wb.grid());
    EXPECT_FALSE(order.missing_position);
    expect_valid_order(wb, members, order.levels.to_vectors(), order.cyclic_cells);
    if (::testing::Test::HasFatalFailure()) FAIL() << "trial " << trial;
    EXPECT_TRUE(std::is_sorted(order.cyclic_cells.begin(), order.cyclic_cells.end(), [&](CellId a, CellId b) {
      auto pa = *wb.grid().cell_address(a), pb = *wb.grid().cell_address(b);
      return std::tie(pa.sheet, pa.row, pa.col) < std::tie(pb.sheet, pb.row, pb.col);
    }));
  }
}

TEST(OrderingProperty, SelectiveReadingsStillPlaceEveryCellExactlyOnce) {
  for (std::uint64_t trial = 200; trial <= 260; ++trial) {
    RandomWorkbook wb(trial, true);
    OrderedCellSet all;
    for (CellId c : wb.cells()) all.insert(c);
    PositionLookup lookup{wb.grid()};
    AffectedTopoOrder affected = topo_order_affected(wb.graph(), all, lookup);
    TopoOrder full = topo_order_full(wb.graph(), wb.cells(), wb.grid());
    std::vector<CellId> a, f;
    for (const CellLists* lists : {&affected.levels, &affected.cycles, &affected.downstream_levels}) {
      a.insert(a.end(), lists->items().begin(), lists->items().end());
    }
    f.assign(full.levels.items().begin(), full.levels.items().end());
    f.insert(f.end(), full.cyclic_cells.begin(), full.cyclic_cells.end());
    std::vector<CellId> expected = wb.cells();
    std::sort(expected.begin(), expected.end());
    std::sort(a.begin(), a.end());
    std::sort(f.begin(), f.end());
    EXPECT_EQ(a, expected) << "trial " << trial;
    EXPECT_EQ(f, expected) << "trial " << trial;
  }
}

}  // namespace
}  // namespace zem::graph
