// Encoding the binary response of a 50 x 20 window, as a screen of a sheet
// with numbers, labels, a few errors and visuals in a dozen styles.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "compute/core/crates/compute-wire/src/cell_flags.hpp"
#include "compute/core/crates/compute-wire/src/palette.hpp"
#include "compute/core/crates/compute-wire/src/viewport.hpp"

namespace {

using namespace zem::wire;
constexpr std::uint32_t kRows = 50;
constexpr std::uint32_t kCols = 20;

std::vector<zem::domain::CellFormat> looks() {
  std::vector<zem::domain::CellFormat> styles(12);
  for (std::size_t i = 0; i < styles.size(); ++i) {
    styles[i].fontFamily = i % 2 ? "Calibri" : "Arial";
    styles[i].fontSize = 11000 + 1000 * std::uint32_t(i % 3);
    styles[i].bold = i % 4 == 0;
    styles[i].numberFormat = i % 3 ? "#,##0.00" : "General";
    if (i % 5 == 0) styles[i].backgroundColor = "#FFF2CC";
  }
  return styles;
}

struct Screen {
  ViewportRenderData data;
  std::vector<zem::domain::CellFormat> cell_styles;
};

Screen screen() {
  Screen s;
  const auto styles = looks();
  auto& d = s.data;
  d.first_row = 100;
  d.first_column = 3;
  d.row_span = kRows;
  d.column_span = kCols;
  for (std::uint32_t r = 0; r < kRows; ++r) {
    for (std::uint32_t c = 0; c < kCols; ++c) {
      ViewportCellEntry e;
      const std::uint32_t i = r * kCols + c;
      if (c == 0) {
        e.flags = cell_flag::kText;
        e.display_text = "Item " + std::to_string(r % 17);
      } else if (i % 97 == 0) {
        e.flags = cell_flag::kError | cell_flag::kFormula;
        e.display_text = "#DIV/0!";
        e.error_text = "#DIV/0!";
      } else if (i % 13 != 0) {
        e.value = (i * 37 % 1000) * 1.25;
        e.flags = cell_flag::kNumber | (c == kCols - 1 ? cell_flag::kFormula : 0);
        e.display_text = std::to_string(e.value);
      }
      if (c == 5) {
        e.has_visual = true;
        e.data_bar = ViewportDataBar{float(r * 2), 0x638EC6FF, 0, 0, false, true, true, false};
      }
      if (c == 6) {
        e.has_visual = true;
        e.icon = ViewportIcon{0, std::uint8_t(r % 3), false};
      }
      s.cell_styles.push_back(styles[(r + c) % styles.size()]);
      d.cells.push_back(std::move(e));
    }
    d.rows.push_back({100 + r, 20.0f, false});
    d.row_positions.push_back(2000.0 + 20.0 * r);
  }
  for (std::uint32_t c = 0; c < kCols; ++c) {
    d.columns.push_back({3 + c, 72.0f, false});
    d.column_positions.push_back(216.0 + 72.0 * c);
  }
  d.merges.push_back({100, 3, 101, 4});
  d.styles = styles;
  return s;
}

void EncodeViewport50x20(benchmark::State& state) {
  const Screen s = screen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out;
    auto done = encode_viewport_response(out, s.data, false, 0);
    benchmark::DoNotOptimize(done);
    bytes += out.size();
  }
  state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(EncodeViewport50x20)->Unit(benchmark::kMicrosecond);

// The builder's share: every cell's resolved style interned in the palette.
void InternStyles50x20(benchmark::State& state) {
  const Screen s = screen();
  for (auto _ : state) {
    StylePalette palette;
    for (const auto& style : s.cell_styles) benchmark::DoNotOptimize(intern_render_style(palette, style));
  }
}
BENCHMARK(InternStyles50x20)->Unit(benchmark::kMicrosecond);

}  // namespace
