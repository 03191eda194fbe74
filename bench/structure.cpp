// Inserting one row at the top of a 100,000-row sheet whose column B holds
// 100,000 formulas (B(i) = A(i) * 2). The whole request: the grid index, the
// document's row order, the mirror, the positioned features, the formula
// texts, the graph rebuild, the full recalculation and the name texts; and
// the structural part alone, with the re-registration left out; and the
// deletion of that row.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/structure/apply_structural_change.hpp"
#include "compute/core/src/scheduler/src/recalc_driver.hpp"
#include "compute/core/src/storage/src/structure/structural_change.hpp"

namespace {

using namespace zem;
using namespace zem::core;

constexpr std::uint32_t kRows = 100'000;
const cell::SheetId kSheet(0x10);

std::string hex(cell::u128 id) { return std::string(doc::id_hex(id).view()); }

store::EngineState make_state() {
  domain::WorkbookSnapshot snapshot;
  domain::SheetSnapshot sheet{hex(kSheet.value), "Data", kRows, 2, {}};
  sheet.cells.reserve(kRows);
  for (std::uint32_t r = 0; r < kRows; ++r) {
    domain::CellData cell;
    cell.cellId = hex(0x100000 + r);
    cell.row = r;
    cell.value = value::CellValue::number(r);
    sheet.cells.push_back(std::move(cell));
  }
  snapshot.sheets.push_back(std::move(sheet));
  store::EngineState state = std::move(store::build_engine_from_snapshot(std::move(snapshot))->state);
  doc::GridIndex& grid = state.grid_indexes.at(kSheet);
  for (std::uint32_t r = 0; r < kRows; ++r) {
    const cell::CellId id = doc::grid_cell_id_at(grid, r, 1);
    mirror::mirror_write_cell(state.mirror, kSheet, id, r, 1, value::CellValue(), std::nullopt);
    scheduler::register_formula(state.recalc, state.mirror, id, kSheet, fmt::format("=A{}*2", r + 1), true);
  }
  (void)core::scheduler::full_recalc(state.recalc, state.mirror);
  return state;
}

void BM_InsertRowAtTop(benchmark::State& bench) {
  store::EngineState state = make_state();
  store::MergeCache merges;
  for (auto _ : bench) {
    auto inserted = store::apply_structural_change(state, merges, {}, kSheet, domain::InsertRows{0, 1, {}});
    benchmark::DoNotOptimize(inserted);
    bench.PauseTiming();
    (void)store::apply_structural_change(state, merges, {}, kSheet, domain::DeleteRows{0, 1, {}});
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_InsertRowAtTop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DeleteRowAtTop(benchmark::State& bench) {
  store::EngineState state = make_state();
  store::MergeCache merges;
  for (auto _ : bench) {
    bench.PauseTiming();
    (void)store::apply_structural_change(state, merges, {}, kSheet, domain::InsertRows{0, 1, {}});
    bench.ResumeTiming();
    auto deleted = store::apply_structural_change(state, merges, {}, kSheet, domain::DeleteRows{0, 1, {}});
    benchmark::DoNotOptimize(deleted);
  }
}
BENCHMARK(BM_DeleteRowAtTop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_InsertRowAtTopWithoutReregistration(benchmark::State& bench) {
  store::EngineState state = make_state();
  store::MergeCache merges;
  const store::Reregistration none = [] { return std::expected<domain::RecalcResult, ComputeError>(); };
  for (auto _ : bench) {
    auto inserted = store::insert_delete_rows_cols(state, merges, kSheet, domain::InsertRows{0, 1, {}}, none);
    benchmark::DoNotOptimize(inserted);
    bench.PauseTiming();
    (void)store::insert_delete_rows_cols(state, merges, kSheet, domain::DeleteRows{0, 1, {}}, none);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_InsertRowAtTopWithoutReregistration)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
