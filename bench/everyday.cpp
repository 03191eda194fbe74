// 100,000 formula cells =IF(A{i}>0,ROUND(A{i}*1.1,2),CONCAT(B{i},"-",UPPER(C{i})))
// over a sheet whose columns A, B and C hold a signed number, a number and a
// word in each row, half the rows taking each branch. One core:
// - the whole road: the sheet loaded into the mirror from its snapshot record,
//   every formula parsed, every formula evaluated;
// - evaluation alone, over the loaded sheet and the parsed formulas.
// Registration in the dependency graph is not part of either figure.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <vector>

#include "bench/support/filled_sheet.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"

namespace {

using namespace zem;
using namespace zem::core;

constexpr std::uint32_t kRows = 100'000;
const cell::SheetId kSheet(0x5eed, 2);

domain::SheetSnapshot sheet_record() {
  return bench::filled_sheet(kSheet, kRows, 3, [](std::uint32_t r, std::uint32_t c) {
    switch (c) {
      case 0: return value::CellValue::number(r % 2 == 0 ? r * 0.37 + 1 : -double(r));
      case 1: return value::CellValue::number(r * 3);
      default: return value::CellValue::text(fmt::format("w{}x", r % 97));
    }
  });
}

const std::vector<std::string>& formula_texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    out.reserve(kRows);
    for (std::uint32_t i = 1; i <= kRows; ++i) {
      out.push_back(fmt::format("=IF(A{0}>0,ROUND(A{0}*1.1,2),CONCAT(B{0},\"-\",UPPER(C{0})))", i));
    }
    return out;
  }();
  return texts;
}

std::vector<parser::ASTNode> parse_all() {
  const bench::PositionalResolver resolver(kSheet);
  std::vector<parser::ASTNode> out;
  out.reserve(kRows);
  for (const std::string& text : formula_texts()) {
    auto parsed = parser::parse_formula(text, &resolver);
    if (!parsed) std::abort();
    out.push_back(std::move(parsed->expr));
  }
  return out;
}

std::size_t evaluate_all(const mirror::DocMirror& m, const std::vector<parser::ASTNode>& formulas) {
  std::size_t texts = 0;
  for (const parser::ASTNode& f : formulas) {
    eval::MirrorContext ctx(eval::EvalHead{cell::CellId(), kSheet, &m});
    auto v = eval::sync_block_on(ctx, f);
    if (!v) std::abort();
    texts += v->as_text() != nullptr;
  }
  return texts;
}

void BM_LoadParseAndEvaluate(benchmark::State& state) {
  const domain::SheetSnapshot record = sheet_record();
  formula_texts();
  std::size_t texts = 0;
  for (auto _ : state) {
    mirror::DocMirror m;
    if (!mirror::mirror_load_sheet(m, record)) std::abort();
    texts += evaluate_all(m, parse_all());
  }
  benchmark::DoNotOptimize(texts);
  state.SetItemsProcessed(std::int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_LoadParseAndEvaluate)->Unit(benchmark::kMillisecond);

void BM_EvaluateOnly(benchmark::State& state) {
  mirror::DocMirror m;
  if (!mirror::mirror_load_sheet(m, sheet_record())) std::abort();
  const std::vector<parser::ASTNode> formulas = parse_all();
  std::size_t texts = 0;
  for (auto _ : state) texts += evaluate_all(m, formulas);
  if (texts != std::size_t(state.iterations()) * kRows / 2) std::abort();
  state.SetItemsProcessed(std::int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_EvaluateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
