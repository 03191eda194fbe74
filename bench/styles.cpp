// Cell formats as JSON text (100,000 records, one list and one text each) and
// a million cells tested against a "greater than" rule.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "compute/core/crates/compute-cf/src/cf_cell_rules.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace {

using zem::domain::CellFormat;

constexpr std::size_t kFormats = 100'000;

std::vector<CellFormat> make_formats() {
  static const char* const families[] = {"Calibri", "Arial", "Times New Roman", "Consolas"};
  static const char* const codes[] = {"General", "0.00", "#,##0", "yyyy-mm-dd", "0%", "\"$\"#,##0.00"};
  std::vector<CellFormat> formats(kFormats);
  for (std::size_t i = 0; i < kFormats; ++i) {
    CellFormat& f = formats[i];
    f.fontFamily = families[i % 4];
    f.fontSize = std::uint32_t(8000 + (i % 17) * 500);
    f.fontColor = "#" + std::to_string(100000 + i % 900000);
    if (i % 2) f.bold = true;
    if (i % 3 == 0) f.italic = false;
    f.horizontalAlign = (i % 5) ? "left" : "center";
    f.numberFormat = codes[i % 6];
    if (i % 4 == 0) f.backgroundColor = "#FFEEDD";
    if (i % 7 == 0) f.fontColorTint = -0.25;
    if (i % 8 == 0) {
      auto& b = f.borders.emplace();
      b.top.emplace().style = "thin";
      b.bottom.emplace().style = "double";
      b.bottom->color = "#000000";
    }
    if (i % 50 == 0) f.textRotation = -90;
  }
  return formats;
}

std::vector<std::string> make_texts(const std::vector<CellFormat>& formats) {
  std::vector<std::string> texts;
  texts.reserve(formats.size());
  for (const auto& f : formats) texts.push_back(zem::json::to_json_text(f).value());
  return texts;
}

std::size_t total_size(const std::vector<std::string>& texts) {
  std::size_t bytes = 0;
  for (const auto& t : texts) bytes += t.size();
  return bytes;
}

void BM_ReadCellFormatTexts(benchmark::State& state) {
  const auto texts = make_texts(make_formats());
  for (auto _ : state) {
    for (const auto& text : texts) {
      auto read = zem::json::from_json_str<CellFormat>(text);
      benchmark::DoNotOptimize(read);
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * total_size(texts)));
}
BENCHMARK(BM_ReadCellFormatTexts)->Unit(benchmark::kMillisecond);

void BM_WriteCellFormatTexts(benchmark::State& state) {
  const auto formats = make_formats();
  const std::size_t bytes = total_size(make_texts(formats));
  std::string out;
  for (auto _ : state) {
    for (const auto& f : formats) {
      out.clear();
      benchmark::DoNotOptimize(zem::json::append_json(out, f));
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_WriteCellFormatTexts)->Unit(benchmark::kMillisecond);

void BM_ReadCellFormatList(benchmark::State& state) {
  const std::string text = zem::json::to_json_text(make_formats()).value();
  for (auto _ : state) {
    auto read = zem::json::from_json_str<std::vector<CellFormat>>(text);
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCellFormatList)->Unit(benchmark::kMillisecond);

void BM_WriteCellFormatList(benchmark::State& state) {
  const auto formats = make_formats();
  std::string out;
  for (auto _ : state) {
    out.clear();
    benchmark::DoNotOptimize(zem::json::append_json(out, formats));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * out.size()));
}
BENCHMARK(BM_WriteCellFormatList)->Unit(benchmark::kMillisecond);

// A million cells of a column, mostly numbers with some texts and blanks.
void BM_GreaterThanRule(benchmark::State& state) {
  using zem::value::CellValue;
  std::vector<CellValue> cells;
  cells.reserve(1'000'000);
  for (std::size_t i = 0; i < 1'000'000; ++i) {
    if (i % 100 == 7) {
      cells.push_back(CellValue::text("n/a"));
    } else if (i % 100 == 9) {
      cells.push_back(CellValue::null());
    } else {
      cells.push_back(CellValue::number(double(i % 1000) * 0.5));
    }
  }
  const zem::cf::kind::CellCompare rule{zem::cf::operand::Number{250, zem::cf::CFOperator::greaterThan}};
  for (auto _ : state) {
    std::size_t hits = 0;
    for (const auto& cell : cells) hits += zem::cf::matches(cell, rule);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * cells.size()));
}
BENCHMARK(BM_GreaterThanRule)->Unit(benchmark::kMillisecond);

}  // namespace
