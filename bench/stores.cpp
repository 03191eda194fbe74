// The import road into the shared document: an imported sheet of 1,000,000
// cells (1,000 x 1,000: numbers, texts and every tenth cell a formula, styled
// cells among them) hydrated into a new document, and 100,000 distinct cell
// formats written into the workbook's style palette. Reports cells and
// formats per second.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/formats/style_palette.hpp"
#include "compute/core/src/storage/src/hydration/hydrate_sheet.hpp"

namespace {

using namespace zem;
using value::CellValue;

constexpr std::uint32_t kSide = 1000;
constexpr std::size_t kCells = std::size_t(kSide) * kSide;
constexpr std::size_t kFormats = 100000;

const domain::ImportedSheet& imported() {
  static const domain::ImportedSheet sheet = [] {
    domain::ImportedSheet s{.name = "Data", .rowCount = kSide, .colCount = kSide};
    s.cells.reserve(kCells);
    for (std::uint32_t row = 0; row < kSide; ++row) {
      for (std::uint32_t col = 0; col < kSide; ++col) {
        domain::ImportedSheet::Cell& cell = s.cells.emplace_back();
        cell.row = row;
        cell.col = col;
        const std::uint32_t kind = (row + col) % 10;
        if (kind == 0) {
          cell.value = CellValue::number(row);
          cell.formula = fmt::format("A{}+1", row + 1);
        } else if (kind < 6) {
          cell.value = CellValue::number(row * 1.5 + col);
        } else {
          cell.value = CellValue::text(fmt::format("text {}", col));
        }
        if (col % 4 == 0) cell.style = col % 7;
      }
    }
    return s;
  }();
  return sheet;
}

void HydrateSheet(benchmark::State& state) {
  imported();
  for (auto _ : state) {
    doc::DocHandles handles = doc::create_doc_schema();
    doc::IdentityGenerator generator(0, 1);
    {
      auto txn = handles.doc->write();
      auto hydrated = core::store::hydrate_sheet(txn, handles.roots.sheets,
                                                 *doc::sheet_order_array(txn, handles.roots.workbook), imported(),
                                                 {}, generator);
      benchmark::DoNotOptimize(hydrated);
    }
    state.PauseTiming();
    handles = {};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kCells));
}
BENCHMARK(HydrateSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

void WritePalette(benchmark::State& state) {
  std::vector<domain::CellFormat> formats(kFormats);
  for (std::size_t i = 0; i < kFormats; ++i) {
    formats[i].fontFamily = "Calibri";
    formats[i].fontSize = std::uint32_t(8000 + i % 64 * 500);
    formats[i].bold = i % 2 == 0;
    formats[i].fontColor = fmt::format("#{:06X}", i);
    formats[i].numberFormat = "0.00";
    if (i % 3 == 0) formats[i].borders.emplace().bottom = domain::CellBorderSide{.style = "thin", .color = "#000000"};
  }
  for (auto _ : state) {
    doc::DocHandles handles = doc::create_doc_schema();
    {
      auto txn = handles.doc->write();
      benchmark::DoNotOptimize(
          core::store::write_style_palette(txn, handles.roots.workbook, formats, core::store::PaletteWrite::replace));
    }
    state.PauseTiming();
    handles = {};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kFormats));
}
BENCHMARK(WritePalette)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
