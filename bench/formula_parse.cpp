// Parsing and printing a million typical formulas (references, ranges,
// functions, strings), as a large workbook holds them.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/compute-parser/src/printer.hpp"

namespace {

using namespace zem::parser;

constexpr std::size_t formula_count = 1'000'000;

std::vector<std::string> typical_formulas() {
  static const char* const shapes[] = {
      "=A{0}+B{0}",
      "=SUM(A{0}:A{1})",
      "=IF(C{0}>100,\"High\",\"Low\")",
      "=VLOOKUP($A{0},Sheet2!$A:$D,4,FALSE)",
      "=B{0}*$F$1",
      "=ROUND(C{0}*(1+$F$2),2)",
      "=IFERROR(INDEX(Data!B:B,MATCH(A{0},Data!A:A,0)),\"\")",
      "=SUMIFS('Q1 Sales'!C:C,'Q1 Sales'!A:A,A{0})",
      "=A{0}&\" \"&B{0}",
      "=AVERAGE(B{0}:E{0})",
      "=COUNTIF($A$1:$A$1000,A{0})",
      "=D{0}/SUM($D$2:$D$500)",
  };
  std::vector<std::string> formulas;
  formulas.reserve(formula_count);
  std::mt19937 rng(42);
  for (std::size_t i = 0; i < formula_count; ++i) {
    const unsigned row = 2 + rng() % 100000;
    formulas.push_back(fmt::format(fmt::runtime(shapes[i % std::size(shapes)]), row, row + 1 + rng() % 50));
  }
  return formulas;
}

const std::vector<std::string>& formulas() {
  static const std::vector<std::string> all = typical_formulas();
  return all;
}

void BM_ParseFormulas(benchmark::State& state) {
  const auto& texts = formulas();
  for (auto _ : state) {
    for (const auto& text : texts) {
      auto parsed = parse_formula(text);
      benchmark::DoNotOptimize(parsed);
    }
  }
  state.counters["formulas_per_second"] =
      benchmark::Counter(double(texts.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseFormulas)->Unit(benchmark::kMillisecond);

void BM_PrintFormulas(benchmark::State& state) {
  std::vector<ASTNode> trees;
  trees.reserve(formulas().size());
  for (const auto& text : formulas()) trees.push_back(std::move(parse_formula(text)->expr));
  std::string out;
  for (auto _ : state) {
    for (const auto& tree : trees) {
      out.clear();
      print_expression(tree, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["formulas_per_second"] =
      benchmark::Counter(double(trees.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrintFormulas)->Unit(benchmark::kMillisecond);

}  // namespace
