// Writing the result of a change that touched 100,000 cells, as every changing
// method hands it to the host.

#include <benchmark/benchmark.h>

#include <string>

#include "domain-types/src/mutation_result_json.hpp"

namespace {

zem::domain::MutationResult hundred_thousand_changes() {
  using namespace zem::domain;
  MutationResult result;
  auto& cells = result.recalc.changedCells;
  cells.reserve(100'000);
  const std::string sheet = "7f3c2a9e5b1d4c8fa0e6b2d9c4f1a3e7";
  for (std::uint32_t i = 0; i < 100'000; ++i) {
    ChangedCell cell;
    cell.cellId = "0000000000000000000000" + std::to_string(1000000000 + i);
    cell.sheetId = sheet;
    cell.row = i / 10;
    cell.col = i % 10;
    switch (i % 4) {
      case 0: cell.value = zem::value::CellValue::number(i * 1.25); break;
      case 1: cell.value = zem::value::CellValue::text("Item " + std::to_string(i)); break;
      case 2: cell.value = zem::value::CellValue::boolean(i % 3 == 0); break;
      default: cell.value = zem::value::CellValue::number(double(i)); break;
    }
    if (i % 2 == 0) cell.displayText = std::to_string(i * 1.25);
    if (i % 5 == 0) cell.formatIdx = std::uint16_t(i % 50);
    cells.push_back(std::move(cell));
  }
  result.propertyChanges.push_back({sheet, "00000000000000000000000000000001", 0, 0, ChangeKind::Set, std::nullopt});
  result.undoDescription = "Fill cells";
  return result;
}

void WriteMutationResult(benchmark::State& state) {
  const auto result = hundred_thousand_changes();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out;
    auto written = zem::domain::serialize_mutation_result(result, out);
    benchmark::DoNotOptimize(written);
    bytes += out.size();
  }
  state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(WriteMutationResult)->Unit(benchmark::kMillisecond);

}  // namespace
