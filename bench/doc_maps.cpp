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

// Seven fields set, as a typical formatted cell has; one in four with a theme colour.
std::vector<CellFormat> make_formats() {
  CellFormat plain;
  plain.fontFamily = "Calibri";
  plain.fontSize = 11000;
  plain.fontColor = "#1F1F1F";
  plain.bold = true;
  plain.horizontalAlign = "left";
  plain.numberFormat = "#,##0.00";
  plain.wrapText = false;
  CellFormat themed = plain;
  themed.backgroundColor = "theme:accent1:0.4";
  std::vector<CellFormat> formats;
  formats.reserve(kFormats);
  for (std::size_t i = 0; i < kFormats; ++i) formats.push_back(i % 4 ? plain : themed);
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
