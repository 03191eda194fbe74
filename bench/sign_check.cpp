// Sign check figures: a sheet of 10,000 rows by 10 columns of numbers, one
// in 37 negative, checked over the whole grid along both axes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/engine/sign_check.hpp"

namespace {

using namespace zem;

core::store::EngineState numbers_sheet(std::uint32_t rows, std::uint32_t cols) {
  domain::WorkbookSnapshot snapshot;
  snapshot.sheets.push_back(domain::SheetSnapshot{std::string(doc::id_hex(0x10).view()), "Data", rows, cols, {}});
  doc::u128 id = 0x1000;
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (std::uint32_t c = 0; c < cols; ++c) {
      domain::CellData cell;
      cell.cellId = std::string(doc::id_hex(id++).view());
      cell.row = r;
      cell.col = c;
      const double v = double(1 + (r * 7 + c) % 50);
      cell.value = value::CellValue::number((r * cols + c) % 37 == 0 ? -v : v);
      snapshot.sheets.back().cells.push_back(std::move(cell));
    }
  }
  auto built = core::store::build_engine_from_snapshot(std::move(snapshot));
  if (!built) std::abort();
  return std::move(built->state);
}

void BM_SignCheckWholeGrid(benchmark::State& state) {
  const core::store::EngineState engine = numbers_sheet(10'000, 10);
  const domain::SignCheckOptions options{"both", std::uint32_t(state.range(0))};
  for (auto _ : state) {
    auto report = core::store::sign_check(engine, cell::SheetId(0x10), 0, 0, UINT32_MAX, UINT32_MAX, options, {});
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_SignCheckWholeGrid)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
