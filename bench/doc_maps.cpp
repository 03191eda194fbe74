// Records to document maps: 100,000 cell formats as entry lists, the same
// inserted as nested maps of one document, and 10,000 conditional-format
// rules as entry lists.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "domain-types/src/cell_format_doc_map.hpp"
#include "domain-types/src/conditional_format_doc_map.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace {

using zem::domain::CellFormat;

constexpr std::size_t kFormats = 100'000;

std::vector<CellFormat> make_formats() {
  static const char* const families[] = {"Calibri", "Arial", "Times New Roman", "Consolas"};
  static const char* const codes[] = {"General", "0.00", "#,##0", "yyyy-mm-dd", "0%"};
  std::vector<CellFormat> formats(kFormats);
  for (std::size_t i = 0; i < kFormats; ++i) {
    CellFormat& f = formats[i];
    f.fontFamily = families[i % 4];
    f.fontSize = std::uint32_t(8000 + (i % 17) * 500);
    f.fontColor = "#" + std::to_string(100000 + i % 900000);
    if (i % 2) f.bold = true;
    f.horizontalAlign = (i % 5) ? "left" : "center";
    f.numberFormat = codes[i % 5];
    if (i % 4 == 0) f.backgroundColor = "theme:accent1:0.4";
  }
  return formats;
}

void BM_CellFormatEntryLists(benchmark::State& state) {
  const auto formats = make_formats();
  for (auto _ : state) {
    for (const CellFormat& f : formats) benchmark::DoNotOptimize(zem::domain::cell_format_to_doc_map(f));
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kFormats));
}
BENCHMARK(BM_CellFormatEntryLists)->Unit(benchmark::kMillisecond);

void BM_CellFormatMapsIntoDocument(benchmark::State& state) {
  const auto formats = make_formats();
  for (auto _ : state) {
    zem::ydoc::Doc doc;
    auto txn = doc.write();
    const auto formats_map = txn.root_map("rowFormats");
    for (std::size_t i = 0; i < kFormats; ++i) {
      txn.insert_map(formats_map, std::to_string(i), zem::domain::cell_format_to_doc_map(formats[i]));
    }
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * kFormats));
}
BENCHMARK(BM_CellFormatMapsIntoDocument)->Unit(benchmark::kMillisecond);

void BM_CfRuleEntryLists(benchmark::State& state) {
  using namespace zem::domain;
  std::vector<CFRule> rules;
  for (int i = 0; i < 10'000; ++i) {
    CFStyle style;
    style.backgroundColor = "#FFC7CE";
    style.fontColor = "#9C0006";
    if (i % 2) {
      rules.push_back(CFCellValueRule{{"r" + std::to_string(i), i, std::nullopt}, style, "greaterThan",
                                      zem::json::JsonValue(std::uint64_t(i)), std::nullopt, std::nullopt});
    } else {
      rules.push_back(CFFormulaRule{{"r" + std::to_string(i), i, true}, style, "=A1>B1", std::nullopt});
    }
  }
  for (auto _ : state) {
    for (const CFRule& rule : rules) benchmark::DoNotOptimize(cf_rule_to_doc_map(rule));
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * rules.size()));
}
BENCHMARK(BM_CfRuleEntryLists)->Unit(benchmark::kMillisecond);

}  // namespace
