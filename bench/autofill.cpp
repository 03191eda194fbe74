// Filling a whole column from two numbers, the largest fill a sheet allows in
// one column.

#include <benchmark/benchmark.h>

#include "compute/core/crates/compute-fill/src/autofill.hpp"

namespace {

void FillWholeColumn(benchmark::State& state) {
  using namespace zem::fill;
  FillInput in;
  in.source = {0, 0, 1, 0};
  in.target = {0, 0, 1048575, 0};
  for (std::uint32_t r = 0; r < 2; ++r) {
    FillSourceCell cell;
    cell.row = r;
    cell.value = zem::value::CellValue::number(r + 1);
    in.source_cells.push_back(cell);
  }
  for (auto _ : state) {
    auto result = autofill(in);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * 1048574);
}
BENCHMARK(FillWholeColumn)->Unit(benchmark::kMillisecond);

}  // namespace
