// Rendering a million numbers under one compiled format, as a viewport or an
// export shows a column: grouped decimals, General, and a date with a time.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "compute/core/crates/compute-formats/src/number_render.hpp"

namespace {

using namespace zem::formats;

constexpr std::size_t value_count = 1'000'000;

// Amounts with cents, whole counts and small ratios, both signs.
const std::vector<double>& amounts() {
  static const std::vector<double> values = [] {
    std::vector<double> out;
    out.reserve(value_count);
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> money(-1e7, 1e7);
    std::uniform_int_distribution<int> count(0, 100000);
    std::uniform_real_distribution<double> ratio(0, 1);
    for (std::size_t i = 0; i < value_count; ++i) {
      switch (i % 3) {
        case 0: out.push_back(double(std::llround(money(rng) * 100)) / 100); break;
        case 1: out.push_back(count(rng)); break;
        default: out.push_back(ratio(rng)); break;
      }
    }
    return out;
  }();
  return values;
}

// Date serials of 1990 to 2040 with a time of day.
const std::vector<double>& moments() {
  static const std::vector<double> values = [] {
    std::vector<double> out;
    out.reserve(value_count);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> serial(32874, 51136);
    for (std::size_t i = 0; i < value_count; ++i) out.push_back(serial(rng));
    return out;
  }();
  return values;
}

void render_all(benchmark::State& state, const char* code, const std::vector<double>& values) {
  const ParsedFormat format = parse_format_code(code);
  const LocaleInfo& culture = english_date_names();
  std::string out;
  for (auto _ : state) {
    for (double value : values) {
      out.clear();
      append_number(out, value, format, culture);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["values_per_second"] =
      benchmark::Counter(double(values.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RenderGroupedDecimals(benchmark::State& state) { render_all(state, "#,##0.00", amounts()); }
BENCHMARK(BM_RenderGroupedDecimals)->Unit(benchmark::kMillisecond);

void BM_RenderGeneral(benchmark::State& state) { render_all(state, "General", amounts()); }
BENCHMARK(BM_RenderGeneral)->Unit(benchmark::kMillisecond);

void BM_RenderDateTime(benchmark::State& state) { render_all(state, "yyyy-mm-dd hh:mm", moments()); }
BENCHMARK(BM_RenderDateTime)->Unit(benchmark::kMillisecond);

}  // namespace
