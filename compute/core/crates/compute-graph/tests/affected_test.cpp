#include <gtest/gtest.h>

#include <algorithm>

#include "compute/core/crates/compute-graph/src/affected.hpp"
#include "compute/core/crates/compute-graph/tests/grid_support.hpp"

namespace zem::graph {
namespace {

using testing::cell_ref;
using testing::Grid;
using testing::range_ref;
using testing::sheet;

class Affected : public ::testing::Test {
 protected:
  std::vector<std::string> collect(std::vector<CellId> changed) {
    PositionLookup lookup{grid};
    AffectedCells result = collect_affected_cells(g, changed, lookup);
    missing = result.missing_position;
    lookup_missing = lookup.missing_position;
    std::vector<std::string> names = grid.names(result.cells);
    std::sort(names.begin(), names.end());
    return names;
  }

  Grid grid;
  DependencyGraph g;
  bool missing = false;
  bool lookup_missing = false;
  CellId a1 = grid.at("A1"), a2 = grid.at("A2"), a3 = grid.at("A3"), b1 = grid.at("B1"), c1 = grid.at("C1"),
         d1 = grid.at("D1");
};

TEST_F(Affected, NothingChangedAndNothingVolatileReachesNothing) {
  g.set_precedents(b1, {cell_ref(a1)}, true);
  EXPECT_TRUE(collect({}).empty());
  EXPECT_FALSE(missing);
}

TEST_F(Affected, VolatileCellsAndWhatReadsThemAreAlwaysAffected) {
  g.set_precedents(b1, {}, true);
  g.volatile_cells.insert(b1);
  g.set_precedents(c1, {cell_ref(b1)}, true);
  g.set_precedents(d1, {cell_ref(a1)}, true);
  EXPECT_EQ(collect({}), (std::vector<std::string>{"B1", "C1"}));
}

TEST_F(Affected, AValueNothingReadsReachesOnlyItself) {
  g.set_precedents(b1, {cell_ref(a2)}, true);
  EXPECT_EQ(collect({a1}), std::vector<std::string>{"A1"});
}

TEST_F(Affected, ReachesThroughCellsRectanglesWholeColumnsAndRows) {
  CellId e5 = grid.at("E5"), f9 = grid.at("F9"), g1 = grid.at("G1"), h1 = grid.at("H1");
  g.set_precedents(b1, {range_ref("A:A")}, true);    // A2 reaches B1 through the column
  g.set_precedents(c1, {cell_ref(b1)}, true);        // C1 names B1
  g.set_precedents(e5, {range_ref("1:1")}, true);    // C1 reaches E5 through row 1
  g.set_precedents(f9, {range_ref("E5:E6")}, true);  // E5 reaches F9 through a rectangle
  g.set_precedents(g1, {range_ref("A2", false, sheet(2))}, true);  // another sheet: not reached
  g.set_precedents(h1, {range_ref("B2:B9")}, true);  // B1 lies outside: not reached
  EXPECT_EQ(collect({a2}), (std::vector<std::string>{"A2", "B1", "C1", "E5", "F9"}));
  EXPECT_FALSE(missing);
}

// A defined name is a node without a place, so reaching it also reaches
// every reader of every rectangle.
TEST_F(Affected, ReachesThroughDefinedNames) {
  CellId name(0x77, 0xFFFFFFFFFFFFFF00ull);
  g.set_precedents(name, {cell_ref(a1)}, true);
  g.set_precedents(c1, {cell_ref(name)}, true);
  g.set_precedents(d1, {range_ref("Z9")}, true);
  EXPECT_EQ(collect({a1}), (std::vector<std::string>{"?", "A1", "C1", "D1"}));
  EXPECT_TRUE(missing);
}

TEST_F(Affected, AnUnplacedChangeAddsEveryRectangleReaderOnce) {
  CellId ghost = grid.unplaced(1);
  g.set_precedents(b1, {range_ref("Z1:Z2")}, true);
  g.set_precedents(c1, {range_ref("A1", false, sheet(3))}, true);
  g.set_precedents(d1, {cell_ref(c1)}, true);
  std::vector<std::string> names = collect({ghost});
  EXPECT_EQ(names, (std::vector<std::string>{"?", "B1", "C1", "D1"}));
  EXPECT_TRUE(missing);
  EXPECT_TRUE(lookup_missing);
}

// Renders a subgraph's edges as "A1>B1" with junctions as "J", sorted.
std::vector<std::string> edges_of(const AffectedSubgraph& sub, const Grid& grid) {
  auto name = [&](const NodeKey& node) {
    return std::holds_alternative<RangeNode>(node) ? std::string("J") : grid.name(std::get<CellId>(node));
  };
  std::vector<std::string> edges;
  for (std::uint32_t i = 0; i < sub.dense().node_count(); ++i) {
    for (const NodeKey& to : sub.successors(sub.node(i))) edges.push_back(name(sub.node(i)) + ">" + name(to));
  }
  std::sort(edges.begin(), edges.end());
  return edges;
}

struct SubgraphCase {
  const char* name;
  // Cell name -> its precedent list; every named cell and A1:A3 are affected.
  std::vector<std::pair<std::string, PrecedentList>> formulas;
  std::vector<std::string> expected_edges;
  std::vector<std::pair<std::string, std::uint64_t>> in_degrees;
  std::uint64_t junctions;
};

class Subgraph : public ::testing::TestWithParam<SubgraphCase> {};

TEST_P(Subgraph, JoinsCellsThroughDirectEdgesAndJunctions) {
  const SubgraphCase& c = GetParam();
  Grid grid;
  DependencyGraph g;
  OrderedCellSet affected;
  for (const char* a : {"A1", "A2", "A3"}) affected.insert(grid.at(a));
  for (const auto& [cell, list] : c.formulas) {
    g.set_precedents(grid.at(cell), list, true);
    affected.insert(grid.at(cell));
  }
  PositionLookup lookup{grid};
  AffectedSubgraph sub = build_affected_subgraph(g, affected, lookup);
  EXPECT_EQ(edges_of(sub, grid), c.expected_edges);
  for (const auto& [cell, degree] : c.in_degrees) EXPECT_EQ(sub.in_degree(grid.at(cell)), degree) << cell;
  EXPECT_EQ(sub.junction_count(), c.junctions);
  for (std::uint64_t j = 0; j < c.junctions; ++j) EXPECT_TRUE(sub.in_degree(RangeNode{j}).has_value());
  EXPECT_FALSE(lookup.missing_position);
}

Grid names_only;
Precedent at(const char* a1) { return cell_ref(names_only.at(a1)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Subgraph,
    ::testing::Values(
        SubgraphCase{"self_reference", {{"A1", {at("A1")}}}, {"A1>A1"}, {{"A1", 1}}, 0},
        SubgraphCase{"rectangle_through_one_junction",
                     {{"B1", {range_ref("A1:A3")}}},
                     {"A1>J", "A2>J", "A3>J", "J>B1"},
                     {{"A1", 0}, {"B1", 1}},
                     1},
        SubgraphCase{"listed_cells_add_direct_edges",
                     {{"B1", {range_ref("A1:A3"), at("A1"), at("A2"), at("A3")}}},
                     {"A1>B1", "A1>J", "A2>B1", "A2>J", "A3>B1", "A3>J", "J>B1"},
                     {{"B1", 4}},
                     1},
        SubgraphCase{"full_reader_inside_its_rectangle",
                     {{"A2", {range_ref("A1:A3")}}},
                     {"A1>A2", "A2>A2", "A3>A2"},
                     {{"A2", 3}},
                     0},
        SubgraphCase{"selective_reader_read_back",
                     {{"A2", {range_ref("A1:A3", true)}}, {"A1", {at("A2")}}},
                     {"A2>A1", "A3>A2"},
                     {{"A2", 1}, {"A1", 1}},
                     0},
        SubgraphCase{"two_readers_share_a_junction",
                     {{"C1", {range_ref("A1:A3")}}, {"D1", {range_ref("A1:A3")}}},
                     {"A1>J", "A2>J", "A3>J", "J>C1", "J>D1"},
                     {{"C1", 1}, {"D1", 1}},
                     1},
        SubgraphCase{"two_rectangles_two_paths",
                     {{"B1", {range_ref("A1:A2"), range_ref("A1:A3")}}},
                     {"A1>J", "A1>J", "A2>J", "A2>J", "A3>J", "J>B1", "J>B1"},
                     {{"B1", 2}},
                     2},
        SubgraphCase{"selective_reader_outside_through_junction",
                     {{"B1", {range_ref("A1:A3", true)}}, {"A2", {at("B1")}}},
                     {"A1>J", "A3>J", "B1>A2", "J>B1"},
                     {{"B1", 1}, {"A2", 1}},
                     1}),
    [](const ::testing::TestParamInfo<SubgraphCase>& info) { return std::string(info.param.name); });

TEST(SubgraphReaders, MissingListReadsInFullAndEmptyListReadsSelectively) {
  Grid grid;
  DependencyGraph g;
  CellId b1 = grid.at("B1"), x = grid.at("X1"), y = grid.at("Y1");
  g.set_precedents(b1, {range_ref("A1:A3")}, true);
  g.set_precedents(y, {}, true);
  g.range_dependents[testing::key_of("A1:A3")].insert(x);
  g.range_dependents[testing::key_of("A1:A3")].insert(y);
  OrderedCellSet affected;
  for (CellId c : {grid.at("A1"), grid.at("A2"), grid.at("A3"), b1, x, y}) affected.insert(c);
  PositionLookup lookup{grid};
  AffectedSubgraph sub = build_affected_subgraph(g, affected, lookup);
  EXPECT_EQ(edges_of(sub, grid),
            (std::vector<std::string>{"A1>J", "A1>J", "A2>J", "A2>J", "A3>J", "A3>J", "J>B1", "J>X1", "J>Y1"}));
  EXPECT_EQ(sub.junction_count(), 2u);
  // The full readers share one junction, the selective reader has its own.
  std::vector<NodeKey> first = sub.successors(RangeNode{0});
  std::vector<NodeKey> second = sub.successors(RangeNode{1});
  EXPECT_EQ(first.size() + second.size(), 3u);
  EXPECT_TRUE(first.size() == 1 || second.size() == 1);
}

TEST(SubgraphReaders, AnUnplacedCellKeepsItsNodeAndDirectEdges) {
  Grid grid;
  DependencyGraph g;
  CellId ghost = grid.unplaced(9);
  CellId a1 = grid.at("A1"), b1 = grid.at("B1");
  g.set_precedents(ghost, {cell_ref(a1)}, true);
  g.set_precedents(b1, {range_ref("A1:A9")}, true);
  OrderedCellSet affected;
  for (CellId c : {a1, ghost, b1}) affected.insert(c);
  PositionLookup lookup{grid};
  AffectedSubgraph sub = build_affected_subgraph(g, affected, lookup);
  EXPECT_EQ(sub.in_degree(ghost), 1u);
  EXPECT_TRUE(lookup.missing_position);
  EXPECT_EQ(edges_of(sub, grid), (std::vector<std::string>{"A1>?", "A1>J", "J>B1"}));
}

}  // namespace
}  // namespace zem::graph
