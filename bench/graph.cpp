// Dependency graph figures: bulk registration, and collecting plus ordering
// what one edit reaches in a long chain and in a column read by many sums.

#include <benchmark/benchmark.h>

#include <random>

#include "compute/core/crates/compute-graph/src/affected.hpp"
#include "compute/core/crates/compute-graph/src/mutations.hpp"
#include "compute/core/crates/compute-graph/src/topo.hpp"

namespace {

using namespace zem::graph;

const SheetId kSheet(0, 1);

CellId cell_at(std::uint32_t row, std::uint32_t col) { return CellId(0x5000 + col, row); }

// The mirror's answer, from a flat table as the mirror keeps it.
class Placement : public CellAddressSource {
 public:
  void place(CellId cell, std::uint32_t row, std::uint32_t col) { table_[cell] = CellAddress{kSheet, row, col}; }
  std::optional<CellAddress> cell_address(CellId cell) const override {
    const auto* entry = table_.find(cell);
    return entry != nullptr ? std::optional<CellAddress>(entry->value) : std::nullopt;
  }

 private:
  zem::FlatMap<CellId, CellAddress> table_;
};

constexpr std::uint32_t kFormulaRows = 100000;

// Formula i sits in column 1 + i / 100,000 and reads two cells and one of
// 10,000 rectangles of column A.
std::vector<std::pair<CellId, PrecedentList>> million_formulas(std::size_t n) {
  std::mt19937_64 rng(42);
  std::vector<std::pair<CellId, PrecedentList>> formulas;
  formulas.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto row = std::uint32_t(i % kFormulaRows);
    auto col = std::uint32_t(1 + i / kFormulaRows);
    auto top = std::uint32_t(rng() % 10000);
    formulas.push_back({cell_at(row, col),
                        {Precedent::cell(cell_at(std::uint32_t(rng() % kFormulaRows), 0)),
                         Precedent::cell(cell_at(row, col - 1)),
                         Precedent::range(RangeKey{kSheet, top, 0, top + 50, 0}, false)}});
  }
  return formulas;
}

void BM_RegisterFormulasInOneBatch(benchmark::State& state) {
  auto n = std::size_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto formulas = million_formulas(n);
    state.ResumeTiming();
    DependencyGraph graph = DependencyGraph::with_capacity(n, n);
    {
      BatchMutations batch(graph);
      for (auto& [cell, list] : formulas) batch.set_precedents_fresh(cell, std::move(list));
    }
    benchmark::DoNotOptimize(graph.total_dep_edges);
    state.PauseTiming();
    { DependencyGraph gone = std::move(graph); }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RegisterFormulasInOneBatch)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Workbook {
  DependencyGraph graph;
  Placement placement;
  CellId edited;
};

// Cell i of column A reads cell i - 1.
Workbook chain(std::uint32_t length) {
  Workbook wb;
  wb.graph = DependencyGraph::with_capacity(length, length);
  for (std::uint32_t i = 0; i < length; ++i) {
    wb.placement.place(cell_at(i, 0), i, 0);
    if (i > 0) wb.graph.set_precedents(cell_at(i, 0), {Precedent::cell(cell_at(i - 1, 0))}, false);
  }
  wb.graph.add_precedents_bulk();
  wb.edited = cell_at(0, 0);
  return wb;
}

// Column A holds values; each of column B's formulas sums the column, either
// all of it or down to its own row (running totals).
Workbook summed_column(std::uint32_t readers, bool running_totals) {
  Workbook wb;
  wb.graph = DependencyGraph::with_capacity(readers, readers);
  for (std::uint32_t i = 0; i < readers; ++i) {
    wb.placement.place(cell_at(i, 0), i, 0);
    wb.placement.place(cell_at(i, 1), i, 1);
    RangeKey key{kSheet, 0, 0, running_totals ? i : 1048575, 0};
    wb.graph.set_precedents(cell_at(i, 1), {Precedent::range(key, false)}, false);
  }
  wb.graph.add_precedents_bulk();
  wb.edited = cell_at(0, 0);
  return wb;
}

void collect_and_order(benchmark::State& state, const Workbook& wb) {
  std::size_t reached = 0;
  for (auto _ : state) {
    PositionLookup lookup{wb.placement};
    std::vector<CellId> changed{wb.edited};
    AffectedCells affected = collect_affected_cells(wb.graph, changed, lookup);
    AffectedTopoOrder order = topo_order_affected(wb.graph, affected, lookup);
    reached = affected.cells.size();
    benchmark::DoNotOptimize(order.levels.size());
  }
  state.counters["cells"] = double(reached);
}

void BM_EditHeadOfChain(benchmark::State& state) {
  static const Workbook wb = chain(std::uint32_t(state.range(0)));
  collect_and_order(state, wb);
}
BENCHMARK(BM_EditHeadOfChain)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditTopOfColumnReadWhole(benchmark::State& state) {
  static const Workbook wb = summed_column(std::uint32_t(state.range(0)), false);
  collect_and_order(state, wb);
}
BENCHMARK(BM_EditTopOfColumnReadWhole)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditTopOfColumnRunningTotals(benchmark::State& state) {
  static const Workbook wb = summed_column(std::uint32_t(state.range(0)), true);
  collect_and_order(state, wb);
}
BENCHMARK(BM_EditTopOfColumnRunningTotals)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OrderChainAsExplicitList(benchmark::State& state) {
  static const Workbook wb = chain(std::uint32_t(state.range(0)));
  std::vector<CellId> cells;
  for (std::uint32_t i = 0; i < std::uint32_t(state.range(0)); ++i) cells.push_back(cell_at(i, 0));
  for (auto _ : state) {
    TopoOrder order = topo_order_full(wb.graph, cells, wb.placement);
    benchmark::DoNotOptimize(order.levels.size());
  }
}
BENCHMARK(BM_OrderChainAsExplicitList)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
