// Criteria matching over a numeric column, as the conditional aggregates use it.

#include <benchmark/benchmark.h>

#include <vector>

#include "compute/core/crates/compute-functions/src/criteria.hpp"

namespace {

using zem::value::CellValue;

std::vector<CellValue> numeric_column(std::size_t rows) {
  std::vector<CellValue> column;
  column.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) column.push_back(CellValue::number(double(i % 10)));
  return column;
}

void MatchGreaterThanOverNumericColumn(benchmark::State& state) {
  const std::vector<CellValue> column = numeric_column(1'000'000);
  const zem::fn::CriteriaMatcher matcher = zem::fn::parse_criteria(CellValue::text(">5"));
  for (auto _ : state) {
    std::size_t count = 0;
    for (const CellValue& v : column) count += matcher.matches(v);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(column.size()));
}
BENCHMARK(MatchGreaterThanOverNumericColumn)->Unit(benchmark::kMillisecond);

void MatchGreaterThanOverPlainNumbers(benchmark::State& state) {
  std::vector<double> column(1'000'000);
  for (std::size_t i = 0; i < column.size(); ++i) column[i] = double(i % 10);
  const zem::fn::CriteriaMatcher matcher = zem::fn::parse_criteria(CellValue::text(">5"));
  for (auto _ : state) {
    std::size_t count = 0;
    for (double x : column) count += matcher.matches_number(x);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(column.size()));
}
BENCHMARK(MatchGreaterThanOverPlainNumbers)->Unit(benchmark::kMillisecond);

void MatchWildcardOverTextColumn(benchmark::State& state) {
  std::vector<CellValue> column;
  for (int i = 0; i < 100'000; ++i) column.push_back(CellValue::text(i % 3 ? "Order-" + std::to_string(i) : "Refund"));
  const zem::fn::CriteriaMatcher matcher = zem::fn::parse_criteria(CellValue::text("order-*7"));
  for (auto _ : state) {
    std::size_t count = 0;
    for (const CellValue& v : column) count += matcher.matches(v);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(column.size()));
}
BENCHMARK(MatchWildcardOverTextColumn)->Unit(benchmark::kMillisecond);

}  // namespace
