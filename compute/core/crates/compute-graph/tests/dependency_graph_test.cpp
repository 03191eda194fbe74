#include <gtest/gtest.h>

#include "compute/core/crates/compute-graph/src/analysis.hpp"
#include "compute/core/crates/compute-graph/src/dependency_graph.hpp"
#include "compute/core/crates/compute-graph/src/mutations.hpp"
#include "compute/core/crates/compute-graph/tests/grid_support.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::graph {
namespace {

using testing::cell_ref;
using testing::Grid;
using testing::key_of;
using testing::range_ref;
using testing::sheet;

template <class Cells>
std::vector<CellId> members_of(const Cells& cells) {
  std::vector<CellId> out(cells.begin(), cells.end());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<CellId> members(const CellSet* set) { return set != nullptr ? members_of(*set) : std::vector<CellId>{}; }

std::vector<RangeKey> containing(const DependencyGraph& g, SheetId s, std::uint32_t row, std::uint32_t col) {
  std::vector<RangeKey> out;
  if (const SheetRangeIndex* tree = g.tree_of(s)) {
    for (const RangeKey* k : ranges_containing(*tree, row, col)) out.push_back(*k);
  }
  return out;
}

// Every reverse table agrees with the registered lists.
void expect_consistent(const DependencyGraph& g) {
  std::size_t cell_pairs = 0;
  std::size_t range_pairs = 0;
  for (const auto& [cell, list] : g.precedents) {
    for (const Precedent& p : list) {
      if (p.is_cell()) {
        ASSERT_NE(g.dependents_of(p.cell_id()), nullptr);
        EXPECT_TRUE(g.dependents_of(p.cell_id())->contains(cell));
      } else {
        ASSERT_NE(g.readers_of(p.key()), nullptr);
        EXPECT_TRUE(g.readers_of(p.key())->contains(cell));
      }
    }
  }
  for (const auto& [cell, set] : g.dependents) cell_pairs += set.size();
  for (const auto& [key, set] : g.range_dependents) range_pairs += set.size();
  std::size_t listed_cells = 0;
  std::size_t listed_keys = 0;
  for (const auto& [cell, list] : g.precedents) {
    FlatSet<RangeKey> keys;
    for (const Precedent& p : list) {
      if (p.is_cell()) ++listed_cells;
      else if (keys.insert(p.key())) ++listed_keys;
    }
  }
  EXPECT_EQ(cell_pairs, listed_cells);
  EXPECT_EQ(range_pairs, listed_keys);
  FlatMap<SheetId, std::uint64_t> per_sheet;
  for (const auto& [key, set] : g.range_dependents) ++per_sheet[key.sheet];
  EXPECT_EQ(per_sheet.size(), g.range_count_by_sheet.size());
  EXPECT_EQ(per_sheet.size(), g.sheets_with_ranges.size());
  for (const auto& [s, n] : per_sheet) {
    ASSERT_NE(g.range_count_by_sheet.find(s), nullptr);
    EXPECT_EQ(g.range_count_by_sheet.find(s)->value, n);
    EXPECT_TRUE(g.sheets_with_ranges.contains(s));
    ASSERT_NE(g.tree_of(s), nullptr);
    EXPECT_EQ(g.tree_of(s)->size(), n);
  }
  EXPECT_EQ(g.sheet_trees.size(), per_sheet.size());
}

class GraphStore : public ::testing::Test {
 protected:
  Grid grid;
  DependencyGraph g;
  CellId a1 = grid.at("A1"), a2 = grid.at("A2"), b1 = grid.at("B1"), c1 = grid.at("C1");
};

TEST_F(GraphStore, RepeatedCellEntryIsRegisteredOnce) {
  g.set_precedents(b1, {cell_ref(a1), cell_ref(a1), cell_ref(a1)}, true);
  ASSERT_NE(g.precedents_of(b1), nullptr);
  EXPECT_EQ(*g.precedents_of(b1), PrecedentList{cell_ref(a1)});
  EXPECT_EQ(members(g.dependents_of(a1)), std::vector<CellId>{b1});
  EXPECT_EQ(g.total_dep_edges, 1u);
  expect_consistent(g);
}

TEST_F(GraphStore, SelectiveAndPlainReadingsOfOneRectangleShareOneKey) {
  g.set_precedents(b1, {range_ref("A1:A3", true), range_ref("A1:A3", false)}, true);
  EXPECT_EQ(g.precedents_of(b1)->size(), 2u);
  EXPECT_EQ(g.range_dependents.size(), 1u);
  EXPECT_EQ(g.range_count_by_sheet.find(sheet(1))->value, 1u);
  EXPECT_EQ(members(g.readers_of(key_of("A1:A3"))), std::vector<CellId>{b1});
  expect_consistent(g);
  g.remove_precedents(b1);
  EXPECT_TRUE(g.range_dependents.empty());
  expect_consistent(g);
}

TEST_F(GraphStore, SharedRectangleStaysUntilItsLastReaderGoes) {
  g.set_precedents(b1, {range_ref("A1:A3")}, true);
  g.set_precedents(c1, {range_ref("A1:A3")}, true);
  g.remove_precedents(b1);
  EXPECT_EQ(containing(g, sheet(1), 1, 0), std::vector<RangeKey>{key_of("A1:A3")});
  EXPECT_EQ(members(g.readers_of(key_of("A1:A3"))), std::vector<CellId>{c1});
  g.remove_precedents(c1);
  EXPECT_EQ(g.readers_of(key_of("A1:A3")), nullptr);
  EXPECT_EQ(g.tree_of(sheet(1)), nullptr);
  EXPECT_TRUE(g.sheets_with_ranges.empty());
  EXPECT_TRUE(g.range_count_by_sheet.empty());
  expect_consistent(g);
}

TEST_F(GraphStore, WholeRowsColumnsAndOtherSheetsAreFoundThroughTheirTrees) {
  g.set_precedents(b1, {range_ref("A:A"), range_ref("3:3"), range_ref("B2:C4", false, sheet(2))}, true);
  EXPECT_EQ(containing(g, sheet(1), 1000000, 0), std::vector<RangeKey>{key_of("A:A")});
  EXPECT_EQ(containing(g, sheet(1), 2, 16000), std::vector<RangeKey>{key_of("3:3")});
  EXPECT_EQ(containing(g, sheet(2), 2, 2), std::vector<RangeKey>{key_of("B2:C4", sheet(2))});
  EXPECT_TRUE(containing(g, sheet(2), 0, 0).empty());
  EXPECT_EQ(g.range_count_by_sheet.find(sheet(1))->value, 2u);
  EXPECT_EQ(g.range_count_by_sheet.find(sheet(2))->value, 1u);
  expect_consistent(g);
}

TEST_F(GraphStore, DefinedNameNodesRegisterLikeCells) {
  CellId name(0x1234, 0xFFFFFFFFFFFFFF00ull);
  g.set_precedents(name, {range_ref("A1:A2"), cell_ref(a1)}, true);
  g.set_precedents(b1, {cell_ref(name)}, true);
  EXPECT_EQ(members(g.dependents_of(name)), std::vector<CellId>{b1});
  EXPECT_EQ(members(g.dependents_of(a1)), std::vector<CellId>{name});
  expect_consistent(g);
}

TEST_F(GraphStore, UnregisteringLeavesAnEmptyListAndTheRegistration) {
  g.set_precedents(b1, {cell_ref(a1)}, true);
  g.volatile_cells.insert(b1);
  g.remove_precedents(b1);
  g.set_precedents(b1, {}, true);
  g.volatile_cells.erase(b1);
  ASSERT_NE(g.precedents_of(b1), nullptr);
  EXPECT_TRUE(g.precedents_of(b1)->empty());
  EXPECT_TRUE(g.registered_cells().contains(b1));
  EXPECT_EQ(g.dependents_of(a1), nullptr);
  expect_consistent(g);
}

TEST_F(GraphStore, RemovingANamedCellDropsItsCellEntriesButKeepsRanges) {
  g.set_precedents(a1, {cell_ref(c1)}, true);
  g.volatile_cells.insert(a1);
  g.set_precedents(b1, {cell_ref(a1), range_ref("A1:A2"), cell_ref(a2)}, true);
  std::uint64_t edges = g.total_dep_edges;
  g.remove_cell_from_graph(a1);
  EXPECT_EQ(*g.precedents_of(b1), (PrecedentList{range_ref("A1:A2"), cell_ref(a2)}));
  EXPECT_EQ(g.dependents_of(a1), nullptr);
  EXPECT_EQ(g.dependents_of(c1), nullptr);
  EXPECT_FALSE(g.registered_cells().contains(a1));
  EXPECT_FALSE(g.volatile_cells.contains(a1));
  EXPECT_EQ(g.total_dep_edges, edges - 1);  // a1's own list only
  EXPECT_EQ(members(g.readers_of(key_of("A1:A2"))), std::vector<CellId>{b1});
}

TEST_F(GraphStore, CountersSaturateAndKeepTheirHighWaterMark) {
  PrecedentList seven;
  for (int i = 0; i < 7; ++i) seven.push_back(cell_ref(grid.at(std::uint32_t(i), 5)));
  g.set_precedents(b1, seven, true);
  g.remove_precedents(b1);
  EXPECT_EQ(g.max_deps_per_cell, 7u);
  EXPECT_EQ(g.total_dep_edges, 0u);
  PrecedentList five(seven.begin(), seven.begin() + 5);
  g.set_precedents(c1, five, true);
  g.total_dep_edges = 3;
  g.remove_precedents(c1);
  EXPECT_EQ(g.total_dep_edges, 0u);
  g.clear();
  EXPECT_EQ(g.max_deps_per_cell, 0u);
  EXPECT_TRUE(g.registered_cells().empty());
}

TEST_F(GraphStore, TreesLagUntilTheBulkStepWhenRebuildingIsOff) {
  g.set_precedents(b1, {range_ref("A1:A3")}, false);
  EXPECT_TRUE(containing(g, sheet(1), 0, 0).empty());
  EXPECT_TRUE(g.sheets_with_ranges.contains(sheet(1)));
  g.add_precedents_bulk();
  EXPECT_EQ(containing(g, sheet(1), 0, 0), std::vector<RangeKey>{key_of("A1:A3")});
  expect_consistent(g);
}

TEST_F(GraphStore, BulkStepWithoutRectanglesLeavesNoTrees) {
  g.set_precedents(b1, {cell_ref(a1)}, false);
  g.add_precedents_bulk();
  EXPECT_TRUE(g.sheet_trees.empty());
  EXPECT_TRUE(g.sheets_with_ranges.empty());
  EXPECT_TRUE(g.range_count_by_sheet.empty());
}

// How a cell came to be registered when a batch registers it afresh.
enum class Earlier { InTheBatch, BeforeTheBatch, BeforeWithItsListWithdrawn };

class FreshRegistrationOfARegisteredCell : public GraphStore, public ::testing::WithParamInterface<Earlier> {};

TEST_P(FreshRegistrationOfARegisteredCell, StopsTheBatchAtThatCallAndStillRebuildsTheTrees) {
  PrecedentList first{range_ref("A1:A3"), cell_ref(a1)};
  if (GetParam() != Earlier::InTheBatch) g.set_precedents(b1, first, true);
  if (GetParam() == Earlier::BeforeWithItsListWithdrawn) g.remove_precedents(b1);
  try {
    BatchMutations batch(g);
    batch.set_precedents_fresh(c1, {range_ref("B1:B2")});
    if (GetParam() == Earlier::InTheBatch) batch.set_precedents_fresh(b1, first);
    batch.set_precedents_fresh(b1, {range_ref("A5"), cell_ref(a2)});
    FAIL() << "a fresh registration of a registered cell must stop the batch";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.message(), "BatchMutations::set_precedents_fresh called on cell " + display_cell_id(b1) +
                                   " which already has precedents");
  }
  // The failing call changed nothing; the calls before it stand, trees included.
  EXPECT_TRUE(g.registered_cells().contains(b1));
  EXPECT_EQ(g.dependents_of(a2), nullptr);
  EXPECT_EQ(g.readers_of(key_of("A5")), nullptr);
  if (GetParam() == Earlier::BeforeWithItsListWithdrawn) {
    EXPECT_EQ(g.precedents_of(b1), nullptr);
  } else {
    ASSERT_NE(g.precedents_of(b1), nullptr);
    EXPECT_EQ(*g.precedents_of(b1), first);
    EXPECT_EQ(containing(g, sheet(1), 2, 0), std::vector<RangeKey>{key_of("A1:A3")});
  }
  EXPECT_EQ(containing(g, sheet(1), 1, 1), std::vector<RangeKey>{key_of("B1:B2")});
  expect_consistent(g);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreshRegistrationOfARegisteredCell,
                         ::testing::Values(Earlier::InTheBatch, Earlier::BeforeTheBatch,
                                           Earlier::BeforeWithItsListWithdrawn));

// Which earlier registration a long batch's failing call repeats: the
// batch has by then stored its first registrations and holds the latest.
enum class Repeated { FirstOfTheBatch, LatestOfTheBatch, BeforeTheBatch };

class FreshRegistrationLateInALongBatch : public GraphStore, public ::testing::WithParamInterface<Repeated> {};

TEST_P(FreshRegistrationLateInALongBatch, StopsAtThatCallWithEveryEarlierCallStored) {
  g.set_precedents(a1, {range_ref("Z1:Z9")}, true);
  std::vector<CellId> cells;
  for (std::uint32_t row = 0; row < 10000; ++row) cells.push_back(grid.at(row, 2));
  CellId repeated = GetParam() == Repeated::FirstOfTheBatch    ? cells.front()
                    : GetParam() == Repeated::LatestOfTheBatch ? cells.back()
                                                               : a1;
  try {
    BatchMutations batch(g);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      PrecedentList list{cell_ref(cells[(i + 1) % cells.size()])};
      if (i % 100 == 0) list.push_back(range_ref("D" + std::to_string(i + 1)));
      batch.set_precedents_fresh(cells[i], list);
    }
    batch.set_precedents_fresh(repeated, {range_ref("B1:B2"), cell_ref(a2)});
    FAIL() << "a fresh registration of a registered cell must stop the batch";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.message(), "BatchMutations::set_precedents_fresh called on cell " + display_cell_id(repeated) +
                                   " which already has precedents");
  }
  EXPECT_EQ(g.registered_cells().size(), cells.size() + 1);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    ASSERT_TRUE(g.registered_cells().contains(cells[i]));
    EXPECT_EQ(members(g.dependents_of(cells[(i + 1) % cells.size()])), std::vector<CellId>{cells[i]});
  }
  EXPECT_EQ(g.dependents_of(a2), nullptr);
  EXPECT_EQ(g.readers_of(key_of("B1:B2")), nullptr);
  EXPECT_EQ(*g.precedents_of(a1), PrecedentList{range_ref("Z1:Z9")});
  EXPECT_EQ(containing(g, sheet(1), 9900, 3), std::vector<RangeKey>{key_of("D9901")});
  EXPECT_EQ(g.total_dep_edges, 1 + cells.size() + cells.size() / 100);
  expect_consistent(g);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreshRegistrationLateInALongBatch,
                         ::testing::Values(Repeated::FirstOfTheBatch, Repeated::LatestOfTheBatch,
                                           Repeated::BeforeTheBatch));

TEST_F(GraphStore, RegisteredCellsFollowRegistrationAndRemovalAsNodes) {
  g.set_precedents(a1, {cell_ref(c1)}, true);
  g.set_precedents(b1, {}, true);
  g.set_precedents(a2, {cell_ref(a1)}, true);
  g.remove_precedents(a2);  // list withdrawn, still registered
  g.remove_cell_from_graph(a1);
  EXPECT_EQ(members_of(g.registered_cells()), (std::vector<CellId>{b1, a2}));
  EXPECT_EQ(g.registered_cells().size(), 2u);
  EXPECT_FALSE(g.registered_cells().contains(c1));  // named, never registered
  {
    BatchMutations batch(g);
    batch.set_precedents_fresh(a1, {cell_ref(b1)});
  }
  EXPECT_EQ(members_of(g.registered_cells()), (std::vector<CellId>{a1, b1, a2}));
}

TEST_F(GraphStore, BatchReplacementWithdrawsTheOldList) {
  g.set_precedents(b1, {range_ref("A1:A3"), cell_ref(a1)}, true);
  {
    BatchMutations batch(g);
    batch.replace_precedents(b1, {range_ref("C1:C3"), cell_ref(a2)});
  }
  EXPECT_TRUE(containing(g, sheet(1), 0, 0).empty());
  EXPECT_EQ(containing(g, sheet(1), 0, 2), std::vector<RangeKey>{key_of("C1:C3")});
  EXPECT_EQ(g.dependents_of(a1), nullptr);
  expect_consistent(g);
}

TEST(CellIdDisplay, WritesAHyphenatedUuid) {
  EXPECT_EQ(display_cell_id(CellId(0x0123456789abcdefull, 0xfedcba9876543210ull)),
            "CellId(01234567-89ab-cdef-fedc-ba9876543210)");
}

TEST(RowsInBand, GivesTheRecordsOfBothBoundaryRows) {
  SheetPositionIndex index;
  for (std::uint32_t row : {6u, 1u, 5u, 2u}) index.add(sheet(1), {row, 0, CellId(0, row)});
  index.sort();
  std::vector<std::uint32_t> rows;
  for (const PositionRecord& r : rows_in_band(index, RangeKey{sheet(1), 2, 0, 5, 0}).records) rows.push_back(r.row);
  EXPECT_EQ(rows, (std::vector<std::uint32_t>{2, 5}));
  EXPECT_TRUE(rows_in_band(index, RangeKey{sheet(2), 0, 0, 9, 9}).records.empty());
}

}  // namespace
}  // namespace zem::graph
