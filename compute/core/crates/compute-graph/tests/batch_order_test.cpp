#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "compute/core/crates/compute-graph/src/mutations.hpp"
#include "compute/core/crates/compute-graph/tests/grid_support.hpp"

namespace zem::graph {
namespace {

using testing::Grid;
using testing::sheet;

// Everything a graph tells its readers: lists by cell, in their order, and
// the members of every reverse set, sorted, as sets keep no order.
struct Snapshot {
  std::vector<std::pair<CellId, PrecedentList>> lists;
  std::vector<std::pair<CellId, std::vector<CellId>>> dependents;
  std::vector<std::pair<RangeKey, std::vector<CellId>>> readers;
  std::vector<std::pair<SheetId, std::uint64_t>> counts;
  std::vector<CellId> registered;
  std::uint64_t edges = 0;
  std::uint64_t widest = 0;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

template <class Cells>
std::vector<CellId> sorted(const Cells& cells) {
  std::vector<CellId> out(cells.begin(), cells.end());
  std::sort(out.begin(), out.end());
  return out;
}

Snapshot snapshot(const DependencyGraph& g, const std::vector<CellId>& cells) {
  Snapshot s;
  for (CellId c : cells) {
    if (const PrecedentList* list = g.precedents_of(c)) s.lists.emplace_back(c, *list);
    if (const CellSet* set = g.dependents_of(c)) s.dependents.emplace_back(c, sorted(*set));
  }
  for (const auto& [key, set] : g.range_dependents) s.readers.emplace_back(key, sorted(set));
  for (const auto& [sheet, n] : g.range_count_by_sheet) s.counts.emplace_back(sheet, n);
  auto by_corners = [](const auto& a, const auto& b) {
    return std::tie(a.first.sheet, a.first.r1, a.first.c1, a.first.r2, a.first.c2) <
           std::tie(b.first.sheet, b.first.r1, b.first.c1, b.first.r2, b.first.c2);
  };
  std::sort(s.readers.begin(), s.readers.end(), by_corners);
  std::sort(s.counts.begin(), s.counts.end());
  s.registered = sorted(g.registered_cells());
  s.edges = g.total_dep_edges;
  s.widest = g.max_deps_per_cell;
  return s;
}

// A batch files its registrations in the reverse tables in bulk; the graph
// must end holding what registering each on its own gives.
TEST(BatchRegistration, EndsLikeRegisteringOneAfterAnother) {
  for (std::uint64_t trial = 1; trial <= 8; ++trial) {
    std::mt19937_64 rng(trial);
    Grid grid;
    std::vector<CellId> cells;
    // Enough cells that the bulk filing splits its work among the pool.
    for (std::uint32_t i = 0; i < 20000; ++i) cells.push_back(grid.at(i % 100, i / 100, sheet(1 + i % 2)));
    std::vector<std::pair<CellId, PrecedentList>> registrations;
    for (CellId cell : cells) {
      if (rng() % 4 == 0) continue;
      PrecedentList list;
      for (int n = int(rng() % 6); n > 0; --n) {
        if (rng() % 3 != 0) {
          // A few cells named by many formulas, so that their sets grow
          // past the inline members into tables.
          list.push_back(Precedent::cell(cells[rng() % 2 == 0 ? rng() % 8 : rng() % cells.size()]));
        } else {
          std::uint32_t r = std::uint32_t(rng() % 90);
          list.push_back(Precedent::range(RangeKey{sheet(1 + rng() % 2), r, 0, r + std::uint32_t(rng() % 10), 1},
                                          rng() % 4 == 0));
        }
      }
      registrations.push_back({cell, list});
    }

    DependencyGraph one_by_one;
    for (const auto& [cell, list] : registrations) one_by_one.set_precedents(cell, list, false);
    one_by_one.add_precedents_bulk();
    DependencyGraph batched;
    {
      BatchMutations batch(batched);
      for (const auto& [cell, list] : registrations) batch.set_precedents_fresh(cell, list);
    }
    ASSERT_EQ(snapshot(batched, cells), snapshot(one_by_one, cells)) << "trial " << trial;
    for (const auto& [key, set] : one_by_one.range_dependents) {
      auto found = [&](const DependencyGraph& g) {
        std::vector<RangeKey> out;
        for (const RangeKey* k : ranges_containing(*g.tree_of(key.sheet), key.r1, key.c1)) out.push_back(*k);
        return out;
      };
      ASSERT_EQ(found(batched), found(one_by_one));
    }
  }
}

}  // namespace
}  // namespace zem::graph
