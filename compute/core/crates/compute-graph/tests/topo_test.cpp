#include <gtest/gtest.h>

#include <algorithm>

#include "compute/core/crates/compute-graph/src/topo.hpp"
#include "compute/core/crates/compute-graph/tests/grid_support.hpp"

namespace zem::graph {
namespace {

using testing::cell_ref;
using testing::Grid;
using testing::range_ref;
using testing::sheet;

using Names = std::vector<std::string>;
using NameLists = std::vector<Names>;

// One scenario ordered both ways: an explicit list, and an affected set.
class Ordering : public ::testing::Test {
 protected:
  CellId at(const char* a1) { return grid.at(a1); }
  void formula(const char* a1, PrecedentList list) { g.set_precedents(at(a1), std::move(list), true); }

  // Levels with cells sorted inside each level where the order is free.
  NameLists sorted_lists(const CellLists& lists) const {
    NameLists out;
    for (std::span<const CellId> list : lists) {
      Names names = grid.names(list);
      std::sort(names.begin(), names.end());
      out.push_back(names);
    }
    return out;
  }

  TopoOrder full(std::vector<const char*> cells) {
    std::vector<CellId> ids;
    for (const char* c : cells) ids.push_back(at(c));
    return topo_order_full(g, ids, grid);
  }

  AffectedTopoOrder affected(std::vector<const char*> cells) {
    OrderedCellSet set;
    for (const char* c : cells) set.insert(at(c));
    PositionLookup lookup{grid};
    return topo_order_affected(g, set, lookup);
  }

  Grid grid;
  DependencyGraph g;
};

TEST_F(Ordering, NothingToOrderGivesEmptyResults) {
  TopoOrder f = topo_order_full(g, {}, grid);
  EXPECT_TRUE(f.levels.empty());
  EXPECT_TRUE(f.cyclic_cells.empty());
  EXPECT_FALSE(f.missing_position);
  AffectedTopoOrder a = affected({});
  EXPECT_TRUE(a.levels.empty() && a.cycles.empty() && a.downstream_levels.empty());
}

TEST_F(Ordering, ChainGivesOneLevelPerLink) {
  formula("B1", {cell_ref(at("A1"))});
  formula("C1", {cell_ref(at("B1"))});
  NameLists expected{{"A1"}, {"B1"}, {"C1"}};
  EXPECT_EQ(sorted_lists(full({"C1", "B1", "A1"}).levels), expected);
  EXPECT_EQ(sorted_lists(affected({"C1", "B1", "A1"}).levels), expected);
}

TEST_F(Ordering, CellNamingItselfIsCircularAlone) {
  formula("A1", {cell_ref(at("A1"))});
  EXPECT_EQ(grid.names(full({"A1"}).cyclic_cells), Names{"A1"});
  EXPECT_EQ(sorted_lists(affected({"A1"}).cycles), NameLists{{"A1"}});
}

TEST_F(Ordering, PlainRectangleAroundItsOwnCellIsCircular) {
  formula("A1", {range_ref("A1:A3")});
  TopoOrder f = full({"A1", "A2", "A3"});
  EXPECT_EQ(grid.names(f.cyclic_cells), Names{"A1"});
  EXPECT_EQ(sorted_lists(f.levels), (NameLists{{"A2", "A3"}}));
  AffectedTopoOrder a = affected({"A1", "A2", "A3"});
  EXPECT_EQ(sorted_lists(a.cycles), NameLists{{"A1"}});
  EXPECT_EQ(sorted_lists(a.levels), (NameLists{{"A2", "A3"}}));
}

TEST_F(Ordering, SelectiveRectangleAroundItsOwnCellIsNotCircular) {
  formula("A1", {range_ref("A1:A3", true)});
  NameLists expected{{"A2", "A3"}, {"A1"}};
  TopoOrder f = full({"A1", "A2", "A3"});
  EXPECT_TRUE(f.cyclic_cells.empty());
  EXPECT_EQ(sorted_lists(f.levels), expected);
  AffectedTopoOrder a = affected({"A1", "A2", "A3"});
  EXPECT_TRUE(a.cycles.empty());
  EXPECT_EQ(sorted_lists(a.levels), expected);
}

TEST_F(Ordering, LookupReadBackByACellOfItsTableFormsNoCycle) {
  formula("B1", {range_ref("A1:A3", true)});
  formula("A2", {cell_ref(at("B1"))});
  NameLists expected{{"A1", "A3"}, {"B1"}, {"A2"}};
  EXPECT_EQ(sorted_lists(full({"A1", "A2", "A3", "B1"}).levels), expected);
  EXPECT_EQ(sorted_lists(affected({"A1", "A2", "A3", "B1"}).levels), expected);
}

TEST_F(Ordering, CellsBehindACycleAreLayeredApart) {
  formula("A1", {cell_ref(at("B1"))});
  formula("B1", {cell_ref(at("A1"))});
  formula("C1", {cell_ref(at("A1"))});
  formula("D1", {cell_ref(at("C1"))});
  TopoOrder f = full({"A1", "B1", "C1", "D1"});
  EXPECT_EQ(grid.names(f.cyclic_cells), (Names{"A1", "B1"}));
  EXPECT_EQ(sorted_lists(f.levels), (NameLists{{"C1"}, {"D1"}}));
  AffectedTopoOrder a = affected({"A1", "B1", "C1", "D1"});
  EXPECT_EQ(sorted_lists(a.cycles), (NameLists{{"A1", "B1"}}));
  EXPECT_TRUE(a.levels.empty());
  EXPECT_EQ(sorted_lists(a.downstream_levels), (NameLists{{"C1"}, {"D1"}}));
}

TEST_F(Ordering, TwoCyclesAndACellReadingBoth) {
  formula("A1", {cell_ref(at("A2"))});
  formula("A2", {cell_ref(at("A1"))});
  formula("B1", {cell_ref(at("B1"))});
  formula("C1", {cell_ref(at("A1")), cell_ref(at("B1"))});
  formula("D1", {});
  AffectedTopoOrder a = affected({"A1", "A2", "B1", "C1", "D1"});
  NameLists cycles = sorted_lists(a.cycles);
  std::sort(cycles.begin(), cycles.end());
  EXPECT_EQ(cycles, (NameLists{{"A1", "A2"}, {"B1"}}));
  EXPECT_EQ(sorted_lists(a.downstream_levels), NameLists{{"C1"}});
  EXPECT_EQ(sorted_lists(a.levels), NameLists{{"D1"}});
}

TEST_F(Ordering, CyclesThroughARectangleJunctionAreFound) {
  formula("B1", {range_ref("A1:A3")});
  formula("A2", {cell_ref(at("B1"))});
  AffectedTopoOrder a = affected({"A1", "A2", "A3", "B1"});
  EXPECT_EQ(sorted_lists(a.cycles), (NameLists{{"A2", "B1"}}));
  EXPECT_EQ(sorted_lists(a.levels), (NameLists{{"A1", "A3"}}));
  TopoOrder f = full({"A1", "A2", "A3", "B1"});
  EXPECT_EQ(grid.names(f.cyclic_cells), (Names{"B1", "A2"}));  // row by row
}

TEST_F(Ordering, JunctionOnlyLevelsAreNotEmitted) {
  formula("B1", {range_ref("A1:A3")});
  AffectedTopoOrder a = affected({"A1", "A2", "A3", "B1"});
  EXPECT_EQ(sorted_lists(a.levels), (NameLists{{"A1", "A2", "A3"}, {"B1"}}));
}

TEST_F(Ordering, FullOrderSortsLevelsBySheetIdentityThenRowThenColumn) {
  CellId s2_a1 = grid.at("A1", sheet(2));
  CellId s1_b2 = grid.at("B2", sheet(1));
  CellId s1_c1 = grid.at("C1", sheet(1));
  CellId s1_a2 = grid.at("A2", sheet(1));
  CellId ghost = grid.unplaced(5);
  std::vector<CellId> cells{ghost, s2_a1, s1_b2, s1_c1, s1_a2};
  TopoOrder f = topo_order_full(g, cells, grid);
  ASSERT_EQ(f.levels.size(), 1u);
  std::span<const CellId> level = f.levels[0];
  EXPECT_EQ(std::vector<CellId>(level.begin(), level.end()), (std::vector<CellId>{s1_c1, s1_a2, s1_b2, s2_a1, ghost}));
  EXPECT_TRUE(f.missing_position);
}

TEST_F(Ordering, CellsOutsideTheInputAddNoEdges) {
  formula("B1", {cell_ref(at("A1"))});
  formula("C1", {cell_ref(at("B1")), range_ref("A1:A2")});
  TopoOrder f = full({"A1", "C1"});
  EXPECT_EQ(sorted_lists(f.levels), (NameLists{{"A1"}, {"C1"}}));
  TopoOrder g2 = full({"B1", "A2"});
  EXPECT_EQ(sorted_lists(g2.levels), (NameLists{{"A2", "B1"}}));
}

TEST_F(Ordering, WholeColumnReaderComesAfterEveryCellOfTheColumn) {
  formula("B1", {range_ref("A:A")});
  formula("A7", {cell_ref(at("C1"))});
  NameLists expected{{"A1", "C1"}, {"A7"}, {"B1"}};
  EXPECT_EQ(sorted_lists(full({"B1", "A7", "A1", "C1"}).levels), expected);
  EXPECT_EQ(sorted_lists(affected({"B1", "A7", "A1", "C1"}).levels), expected);
}

TEST(SelectiveBackReference, DropsOnlyReadBacksOfSelectiveReaders) {
  Grid grid;
  DependencyGraph g;
  CellId a2 = grid.at("A2"), b1 = grid.at("B1"), c1 = grid.at("C1");
  CellAddress a2_at{sheet(1), 1, 0};
  g.set_precedents(b1, {range_ref("A1:A3", true)}, true);
  EXPECT_FALSE(selective_back_reference(g, a2, b1, a2_at, grid));  // A2 has no list
  g.set_precedents(a2, {range_ref("B1:B2")}, true);
  EXPECT_TRUE(selective_back_reference(g, a2, b1, a2_at, grid));  // A2 reads B1 through a rectangle
  EXPECT_FALSE(selective_back_reference(g, a2, c1, a2_at, grid));  // C1 has no list
  g.set_precedents(c1, {range_ref("A1:A3", true), range_ref("A2:A2")}, true);
  g.remove_precedents(a2);
  g.set_precedents(a2, {cell_ref(c1)}, true);
  EXPECT_FALSE(selective_back_reference(g, a2, c1, a2_at, grid));  // C1 also reads A2 in full
}

}  // namespace
}  // namespace zem::graph
