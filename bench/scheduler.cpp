// Recalculation scheduler, one core:
// - 100,000 SUMIFS filled down (one per row, criterion the row's own key)
//   over 100,000 data rows holding 1,000 distinct keys: one recalculation
//   pass over all of them (time per pass);
// - registering 1,000,000 formulas from text: normalise, parse, resolve,
//   enter in the graph (formulas per second);
// - 20,000 exact VLOOKUPs over a 20,000-row table, registered and evaluated
//   (time for both).
// - a 100,000-cell chain A(i) = A(i-1) + 1: A1 edited, its dependents
//   recalculated (time per edit);
// - 100,000 rows of 10 numbers with a row SUM each and a grand total: one
//   number edited, its dependents recalculated (time per edit);
// - one level of 1,000,000 independent formulas evaluated on the pool with
//   the pool limited to 1 and to 15 threads (time per level).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#ifndef ZEM_POOL_OVER_THREADS
#include <oneapi/tbb/global_control.h>
#endif

#include <chrono>
#include <functional>
#include <vector>

#include "bench/support/filled_sheet.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/src/evaluate_affected.hpp"
#include "compute/core/src/scheduler/src/parallel_registration.hpp"
#include "compute/core/src/scheduler/src/recalc_driver.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"

namespace {

using namespace zem;
using namespace zem::core;
using value::CellValue;

const cell::SheetId kSheet(0x5eed, 1);

using bench::cell_at;

// Columns 0 to cols - 1, each cell given its value by value_of(row, col).
mirror::DocMirror make_mirror(std::uint32_t rows, std::uint32_t cols,
                              const std::function<CellValue(std::uint32_t, std::uint32_t)>& value_of) {
  return bench::filled_mirror(kSheet, rows, cols, value_of);
}

void BM_FilledDownSumifs(benchmark::State& state) {
  constexpr std::uint32_t kRows = 100'000;
  // A: key, B: amount, C: this row's criterion key, D: the SUMIFS.
  mirror::DocMirror m = make_mirror(kRows, 4, [](std::uint32_t r, std::uint32_t c) {
    switch (c) {
      case 0: return CellValue::text(fmt::format("key{}", (r * 7919) % 1000));
      case 1: return CellValue::number(double(r % 97) * 1.5);
      case 2: return CellValue::text(fmt::format("KEY{}", r % 1000));
      default: return CellValue();
    }
  });
  scheduler::RecalcState rs;
  std::vector<cell::CellId> formulas;
  for (std::uint32_t r = 0; r < kRows; ++r) {
    formulas.push_back(cell_at(r, 3));
    scheduler::register_formula(rs, m, formulas.back(), kSheet,
                                fmt::format("=SUMIFS($B$1:$B$100000,$A$1:$A$100000,C{})", r + 1), true);
  }
  const std::vector<cell::CellId> order = scheduler::order_affected_cells(rs.graph, formulas, m);
  domain::RecalcMetrics metrics;
  for (auto _ : state) {
    scheduler::clear_pass_caches();
    scheduler::PassCaches caches;
    metrics = {};
    auto out = scheduler::evaluate_affected(rs, m, order, std::chrono::steady_clock::now() + std::chrono::hours(1),
                                            caches, metrics);
    benchmark::DoNotOptimize(out);
  }
  state.counters["swept"] = double(metrics.aggPrepassCells);
}
BENCHMARK(BM_FilledDownSumifs)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RegisterFormulas(benchmark::State& state) {
  const auto count = std::uint32_t(state.range(0));
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::uint32_t r = 0; r < count; ++r) texts.push_back(fmt::format("=A{0}*2+B{0}-1", r + 1));
  for (auto _ : state) {
    state.PauseTiming();
    mirror::DocMirror m = make_mirror(count, 3, [](std::uint32_t r, std::uint32_t c) {
      return c < 2 ? CellValue::number(double(r + c)) : CellValue();
    });
    auto rs = std::make_unique<scheduler::RecalcState>();
    state.ResumeTiming();
    for (std::uint32_t r = 0; r < count; ++r) {
      scheduler::register_formula(*rs, m, cell_at(r, 2), kSheet, texts[r], true);
    }
    state.PauseTiming();
    rs.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RegisterFormulas)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RegisterAndEvaluateVlookups(benchmark::State& state) {
  constexpr std::uint32_t kRows = 20'000;
  std::vector<std::string> texts;
  for (std::uint32_t r = 0; r < kRows; ++r) texts.push_back(fmt::format("=VLOOKUP(C{},$A$1:$B$20000,2,FALSE)", r + 1));
  // A: key, B: its value, C: the key this row looks up, D: the lookup.
  auto value_of = [](std::uint32_t r, std::uint32_t c) {
    switch (c) {
      case 0: return CellValue::text(fmt::format("id{}", r));
      case 1: return CellValue::number(double(r) * 0.5);
      case 2: return CellValue::text(fmt::format("id{}", (r * 7919) % kRows));
      default: return CellValue();
    }
  };
  using Clock = std::chrono::steady_clock;
  Clock::duration registering{};
  Clock::duration evaluating{};
  for (auto _ : state) {
    state.PauseTiming();
    mirror::DocMirror m = make_mirror(kRows, 4, value_of);
    auto rs = std::make_unique<scheduler::RecalcState>();
    scheduler::clear_pass_caches();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    std::vector<cell::CellId> formulas;
    formulas.reserve(kRows);
    for (std::uint32_t r = 0; r < kRows; ++r) {
      formulas.push_back(cell_at(r, 3));
      scheduler::register_formula(*rs, m, formulas.back(), kSheet, texts[r], true);
    }
    const Clock::time_point registered = Clock::now();
    registering += registered - start;
    const std::vector<cell::CellId> order = scheduler::order_affected_cells(rs->graph, formulas, m);
    scheduler::PassCaches caches;
    domain::RecalcMetrics metrics;
    auto out = scheduler::evaluate_affected(*rs, m, order, std::chrono::steady_clock::now() + std::chrono::hours(1),
                                            caches, metrics);
    benchmark::DoNotOptimize(out);
    evaluating += Clock::now() - registered;
    state.PauseTiming();
    rs.reset();
    state.ResumeTiming();
  }
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  state.counters["register_ms"] = benchmark::Counter(ms(registering), benchmark::Counter::kAvgIterations);
  state.counters["evaluate_ms"] = benchmark::Counter(ms(evaluating), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RegisterAndEvaluateVlookups)->Unit(benchmark::kMillisecond)->MinTime(2);

// The formulas registered in one batch and evaluated once.
std::unique_ptr<scheduler::RecalcState> registered(mirror::DocMirror& m, std::vector<scheduler::FormulaItem> items) {
  auto rs = std::make_unique<scheduler::RecalcState>();
  scheduler::register_formulas_parallel(*rs, m, std::move(items));
  scheduler::full_recalc(*rs, m);
  return rs;
}

// Stores a new value in the cell and recalculates what depends on it.
void edit_and_recalc(benchmark::State& state, scheduler::RecalcState& rs, mirror::DocMirror& m, cell::CellId cell) {
  double x = 1;
  std::size_t changed = 0;
  for (auto _ : state) {
    mirror::mirror_store_result(m, cell, CellValue::number(x += 1));
    const cell::CellId edited[] = {cell};
    domain::RecalcResult result = scheduler::recalc_dependents(rs, m, edited);
    changed = result.changedCells.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["changed"] = double(changed);
}

void BM_ChainEdit(benchmark::State& state) {
  constexpr std::uint32_t kRows = 100'000;
  mirror::DocMirror m = make_mirror(kRows, 1, [](std::uint32_t r, std::uint32_t) {
    return r == 0 ? CellValue::number(1) : CellValue();
  });
  std::vector<scheduler::FormulaItem> items;
  for (std::uint32_t r = 1; r < kRows; ++r) items.push_back({cell_at(r, 0), kSheet, fmt::format("=A{}+1", r)});
  auto rs = registered(m, std::move(items));
  edit_and_recalc(state, *rs, m, cell_at(0, 0));
}
BENCHMARK(BM_ChainEdit)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RowSumsEdit(benchmark::State& state) {
  constexpr std::uint32_t kRows = 100'000;
  mirror::DocMirror m = make_mirror(kRows, 12, [](std::uint32_t r, std::uint32_t c) {
    return c < 10 ? CellValue::number(double(r % 100 + c)) : CellValue();
  });
  std::vector<scheduler::FormulaItem> items;
  for (std::uint32_t r = 0; r < kRows; ++r) {
    items.push_back({cell_at(r, 10), kSheet, fmt::format("=SUM(A{0}:J{0})", r + 1)});
  }
  items.push_back({cell_at(0, 11), kSheet, fmt::format("=SUM(K1:K{})", kRows)});
  auto rs = registered(m, std::move(items));
  edit_and_recalc(state, *rs, m, cell_at(kRows / 2, 3));
}
BENCHMARK(BM_RowSumsEdit)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_IndependentLevel(benchmark::State& state) {
  constexpr std::uint32_t kRows = 1'000'000;
  mirror::DocMirror m = make_mirror(kRows, 2, [](std::uint32_t r, std::uint32_t c) {
    return c == 0 ? CellValue::number(double(r % 1000) + 0.5) : CellValue();
  });
  std::vector<scheduler::FormulaItem> items;
  std::vector<cell::CellId> level;
  for (std::uint32_t r = 0; r < kRows; ++r) {
    level.push_back(cell_at(r, 1));
    items.push_back({level.back(), kSheet, fmt::format("=ROUND(SQRT(A{0})*LN(A{0}+1),6)+MOD(A{0},7)", r + 1)});
  }
  auto rs = registered(m, std::move(items));
#ifndef ZEM_POOL_OVER_THREADS
  const tbb::global_control threads(tbb::global_control::max_allowed_parallelism, std::size_t(state.range(0)));
#else
  // The race detector's plain threads take no limit: both runs use them all.
  (void)state.range(0);
#endif
  for (auto _ : state) {
    scheduler::clear_pass_caches();
    scheduler::PassCaches caches;
    scheduler::LevelOutput out;
    domain::RecalcMetrics metrics;
    scheduler::evaluate_level_parallel(*rs, m, level, out, caches, metrics, nullptr);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_IndependentLevel)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

}  // namespace
