// Formatting a 100,000-cell range (1,000 rows by 100 columns, every cell a
// number) and building the render patch for a viewport registered over its
// top-left corner: each step apart, then both as one format request does.
// Workbooks are built outside the timing.

#include <benchmark/benchmark.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/render/range_formatting.hpp"
#include "compute/core/src/storage/src/render/range_patch.hpp"

namespace {

using namespace zem;
using namespace zem::core;

constexpr std::uint32_t kRows = 1'000;
constexpr std::uint32_t kCols = 100;
const cell::SheetId kSheet(0x10);
const domain::SheetRange kRange[] = {{0, 0, kRows - 1, kCols - 1}};

struct Workbook {
  store::EngineState state;
};

Workbook make_workbook() {
  domain::WorkbookSnapshot snapshot;
  domain::SheetSnapshot sheet{std::string(doc::id_hex(kSheet.value).view()), "Data", kRows, kCols, {}};
  sheet.cells.reserve(kRows * kCols);
  for (std::uint32_t r = 0; r < kRows; ++r)
    for (std::uint32_t c = 0; c < kCols; ++c) {
      domain::CellData cell;
      cell.cellId = std::string(doc::id_hex(0x100000 + r * kCols + c).view());
      cell.row = r;
      cell.col = c;
      cell.value = value::CellValue::number(r + c / 100.0);
      sheet.cells.push_back(std::move(cell));
    }
  snapshot.sheets.push_back(std::move(sheet));
  Workbook book{std::move(store::build_engine_from_snapshot(std::move(snapshot))->state)};
  book.state.viewports["main"] = {kSheet, 0, 0, 50, 20, 0};
  return book;
}

// Alternates two patches so that every run writes.
domain::CellFormat patch_for(std::size_t run) {
  domain::CellFormat format;
  format.bold = run % 2 == 0;
  format.numberFormat = "#,##0.00";
  return format;
}

// Cells that had no format of their own: what a first format request costs.
void BM_FormatRange(benchmark::State& bench) {
  for (auto _ : bench) {
    bench.PauseTiming();
    Workbook book = make_workbook();
    bench.ResumeTiming();
    benchmark::DoNotOptimize(store::set_format_for_ranges(book.state, kSheet, kRange, patch_for(0)));
  }
}
BENCHMARK(BM_FormatRange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every cell's stored format replaced.
void BM_FormatRangeAgain(benchmark::State& bench) {
  Workbook book = make_workbook();
  std::size_t run = 0;
  (void)store::set_format_for_ranges(book.state, kSheet, kRange, patch_for(run++));
  for (auto _ : bench) benchmark::DoNotOptimize(store::set_format_for_ranges(book.state, kSheet, kRange, patch_for(run++)));
}
BENCHMARK(BM_FormatRangeAgain)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RenderPatch(benchmark::State& bench) {
  Workbook book = make_workbook();
  const auto touched = store::set_format_for_ranges(book.state, kSheet, kRange, patch_for(0))->first;
  for (auto _ : bench)
    benchmark::DoNotOptimize(store::build_range_render_patch(book.state, book.state.render, kSheet, touched));
}
BENCHMARK(BM_RenderPatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A first format request whole: the formats written, then the patch built.
void BM_FormatRangeAndRenderPatch(benchmark::State& bench) {
  for (auto _ : bench) {
    bench.PauseTiming();
    Workbook book = make_workbook();
    bench.ResumeTiming();
    auto formatted = store::set_format_for_ranges(book.state, kSheet, kRange, patch_for(0));
    benchmark::DoNotOptimize(store::build_range_render_patch(book.state, book.state.render, kSheet, formatted->first));
  }
}
BENCHMARK(BM_FormatRangeAndRenderPatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
