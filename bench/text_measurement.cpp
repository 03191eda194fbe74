// Text measurement figures: one cell's text, and texts from 64 KiB to 4 MiB
// to show the time grows in proportion to the text.

#include <benchmark/benchmark.h>

#include <string>

#include "compute/core/crates/compute-text-measurement/src/font_db.hpp"

namespace {

using zem::text::embedded_fonts;
using zem::text::measure_text_width;

void BM_MeasureCellText(benchmark::State& state) {
  const auto& db = embedded_fonts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(measure_text_width(db, "Calibri", false, false, "Quarterly revenue 2026", 11, 0));
  }
}
BENCHMARK(BM_MeasureCellText);

void BM_MeasureLongText(benchmark::State& state) {
  const auto& db = embedded_fonts();
  std::string text;
  while (text.size() < std::size_t(state.range(0))) text += "Sales figure 12345, ";
  for (auto _ : state) benchmark::DoNotOptimize(measure_text_width(db, "Arial", false, false, text, 11, 0));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_MeasureLongText)->RangeMultiplier(4)->Range(1 << 16, 1 << 22)->Unit(benchmark::kMillisecond);

}  // namespace
