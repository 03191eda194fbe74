// Batch cell writes through the storage mutation dispatcher: 10,000 and
// 100,000 cells of one column written by position into an empty sheet,
// as values and as formulas reading the column beside them, and the same
// column cleared again. Document, grid index, mirror, registrations and the
// recalculation of what the batch affects are all inside the figure.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/mutations/dispatch.hpp"

namespace {

using namespace zem;
using namespace zem::core;

const cell::SheetId kSheet(0x10);

std::unique_ptr<store::EngineState> empty_engine(std::uint32_t rows) {
  domain::WorkbookSnapshot snapshot;
  snapshot.sheets.push_back({std::string(doc::id_hex(kSheet.value).view()), "Data", rows, 2, {}});
  return std::make_unique<store::EngineState>(std::move(store::build_engine_from_snapshot(std::move(snapshot))->state));
}

store::mutation::BatchSetCellsByPosition column(std::uint32_t rows, std::uint32_t col, bool formulas) {
  store::mutation::BatchSetCellsByPosition batch;
  batch.edits.reserve(rows);
  for (std::uint32_t r = 0; r < rows; ++r) {
    batch.edits.push_back({kSheet, r, col, formulas ? fmt::format("=A{}*2", r + 1) : fmt::format("{}", r)});
  }
  return batch;
}

void expect_applied(const store::MutationOutcome& outcome, benchmark::State& bench) {
  if (!std::holds_alternative<store::outcome::Applied>(outcome)) bench.SkipWithError("mutation failed");
}

// Times the mutation `prepare` returns, on an engine it may fill first;
// building and dropping the engine stay outside the figure.
template <class Prepare>
void time_on_fresh_engines(benchmark::State& bench, Prepare prepare) {
  const auto rows = std::uint32_t(bench.range(0));
  for (auto _ : bench) {
    bench.PauseTiming();
    auto state = empty_engine(rows);
    auto mutation = prepare(*state, rows);
    bench.ResumeTiming();
    expect_applied(store::apply_storage_mutation(*state, std::move(mutation)), bench);
    bench.PauseTiming();
    state.reset();
    bench.ResumeTiming();
  }
  bench.SetItemsProcessed(bench.iterations() * rows);
}

void BM_BatchWriteValues(benchmark::State& bench) {
  time_on_fresh_engines(bench, [](store::EngineState&, std::uint32_t rows) { return column(rows, 0, false); });
}

void BM_BatchWriteFormulas(benchmark::State& bench) {
  time_on_fresh_engines(bench, [&](store::EngineState& state, std::uint32_t rows) {
    expect_applied(store::apply_storage_mutation(state, column(rows, 0, false)), bench);
    return column(rows, 1, true);
  });
}

void BM_ClearColumn(benchmark::State& bench) {
  time_on_fresh_engines(bench, [&](store::EngineState& state, std::uint32_t rows) {
    expect_applied(store::apply_storage_mutation(state, column(rows, 0, false)), bench);
    return store::mutation::ClearRangeByPosition{kSheet, {0, 0, rows - 1, 0}};
  });
}

BENCHMARK(BM_BatchWriteValues)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BatchWriteFormulas)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ClearColumn)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
