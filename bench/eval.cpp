// Formula evaluation against the mirror, one core:
// - 1,000,000 parsed formulas A{i}*2+B{i}-1 over a sheet whose columns A and
//   B hold 1,000,000 numbers each, through their trees and through their flat
//   programs (formulas per second);
// - SUM over a 1,000,000-cell numeric column, from the column's numeric cache
//   and from its stored values (cells per second);
// - exact matches of 20,000 keys in a 20,000-row column through the lookup
//   index, building the index included (time per 20,000 lookups);
// - 20,000 parsed formulas =VLOOKUP(C{i},A$1:B$20000,2,FALSE) over a 20,000-row
//   table, evaluated as one recalculation pass does, with one lookup index
//   cache for the pass (its column index built once inside the timing).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <vector>

#include "bench/support/filled_sheet.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval/src/engine/program.hpp"
#include "compute/core/src/eval/src/functions/dense_aggregate.hpp"
#include "compute/core/src/eval/src/lookup/index.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"

namespace {

using namespace zem;
using namespace zem::core;

constexpr std::uint32_t kRows = 1'000'000;
const cell::SheetId kSheet(0x5eed, 1);

// Column c holds f(row, c) in every row.
template <class F>
mirror::DocMirror make_mirror(std::uint32_t rows, std::uint32_t cols, F value_of) {
  return bench::filled_mirror(kSheet, rows, cols, value_of);
}

parser::ASTNode parse(std::string_view text) {
  const bench::PositionalResolver resolver(kSheet);
  auto parsed = parser::parse_formula(text, &resolver);
  if (!parsed) std::abort();
  return std::move(parsed->expr);
}

const mirror::DocMirror& cell_formula_mirror() {
  static const mirror::DocMirror m =
      make_mirror(kRows, 2, [](std::uint32_t r, std::uint32_t c) { return value::CellValue::number(r + c * 0.5); });
  return m;
}

const std::vector<parser::ASTNode>& cell_formulas() {
  static const std::vector<parser::ASTNode> formulas = [] {
    std::vector<parser::ASTNode> out;
    out.reserve(kRows);
    for (std::uint32_t i = 1; i <= kRows; ++i) out.push_back(parse(fmt::format("=A{}*2+B{}-1", i, i)));
    return out;
  }();
  return formulas;
}

// The first `range(0)` formulas, evaluated again and again until 1,000,000
// evaluations are done: 1,000,000 distinct formulas, and 10,000 that stay in
// the caches, which tells the evaluator's own cost from the cost of fetching
// formulas. `evaluate(ctx, i)` gives the i-th formula's number.
template <class Evaluate>
void run_cell_formulas(benchmark::State& state, Evaluate&& evaluate) {
  const mirror::DocMirror& m = cell_formula_mirror();
  const std::size_t distinct = std::size_t(state.range(0));
  double total = 0;
  for (auto _ : state) {
    for (std::size_t done = 0; done < kRows; done += distinct) {
      for (std::size_t i = 0; i < distinct; ++i) {
        eval::MirrorContext ctx(eval::EvalHead{cell::CellId(), kSheet, &m});
        total += evaluate(ctx, i);
      }
    }
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(std::int64_t(state.iterations()) * kRows);
}

// Through the parsed trees.
void BM_CellFormulas(benchmark::State& state) {
  const std::vector<parser::ASTNode>& formulas = cell_formulas();
  run_cell_formulas(state, [&](eval::MirrorContext& ctx, std::size_t i) {
    return *eval::sync_block_on(ctx, formulas[i])->as_number();
  });
}
BENCHMARK(BM_CellFormulas)->Arg(kRows)->Arg(10'000)->Arg(100)->Unit(benchmark::kMillisecond);

// Through the flat programs built once from the parsed trees.
void BM_CellFormulaPrograms(benchmark::State& state) {
  static const std::vector<eval::FormulaProgram> programs = [] {
    std::vector<eval::FormulaProgram> out;
    out.reserve(kRows);
    for (const parser::ASTNode& f : cell_formulas()) out.push_back(*eval::FormulaProgram::compile(f));
    return out;
  }();
  run_cell_formulas(state, [&](eval::MirrorContext& ctx, std::size_t i) {
    return *programs[i].run(ctx).as_number();
  });
}
BENCHMARK(BM_CellFormulaPrograms)->Arg(kRows)->Arg(10'000)->Arg(100)->Unit(benchmark::kMillisecond);

mirror::DocMirror& sum_mirror() {
  static mirror::DocMirror m =
      make_mirror(kRows, 1, [](std::uint32_t r, std::uint32_t) { return value::CellValue::number(r % 1000 * 0.25); });
  return m;
}

void run_sum(benchmark::State& state) {
  const parser::ASTNode f = parse("=SUM(A1:A1000000)");
  double total = 0;
  for (auto _ : state) {
    eval::MirrorContext ctx(eval::EvalHead{cell::CellId(), kSheet, &sum_mirror()});
    total += *eval::sync_block_on(ctx, f)->as_number();
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(std::int64_t(state.iterations()) * kRows);
}

void BM_SumColumnFromNumericCache(benchmark::State& state) {
  eval::build_numeric_column(sum_mirror(), kSheet, 0);
  run_sum(state);
}
BENCHMARK(BM_SumColumnFromNumericCache)->Unit(benchmark::kMicrosecond);

void BM_SumColumnFromStoredValues(benchmark::State& state) {
  sum_mirror().forget_column_caches(kSheet, 0);
  run_sum(state);
}
BENCHMARK(BM_SumColumnFromStoredValues)->Unit(benchmark::kMicrosecond);

void BM_ExactLookupOf20000Keys(benchmark::State& state) {
  constexpr std::uint32_t n = 20'000;
  static const mirror::DocMirror m = make_mirror(
      n, 1, [](std::uint32_t r, std::uint32_t) { return value::CellValue::text(fmt::format("Key-{}", r * 7919 % n)); });
  std::vector<value::CellValue> keys;
  for (std::uint32_t i = 0; i < n; ++i) keys.push_back(value::CellValue::text(fmt::format("key-{}", i)));
  std::uint64_t found = 0;
  for (auto _ : state) {
    eval::LookupIndexCache cache;
    for (const value::CellValue& key : keys) found += eval::lookup_index_find(m, &cache, kSheet, 0, key, 0).row;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(std::int64_t(state.iterations()) * n);
}
BENCHMARK(BM_ExactLookupOf20000Keys)->Unit(benchmark::kMillisecond);

void BM_ExactVlookupFormulas20000(benchmark::State& state) {
  constexpr std::uint32_t n = 20'000;
  static const mirror::DocMirror m = make_mirror(n, 3, [](std::uint32_t r, std::uint32_t c) {
    if (c == 0) return value::CellValue::text(fmt::format("Key-{}", r * 7919 % n));
    if (c == 1) return value::CellValue::number(r);
    return value::CellValue::text(fmt::format("key-{}", r));
  });
  static const std::vector<parser::ASTNode> formulas = [] {
    std::vector<parser::ASTNode> out;
    out.reserve(n);
    for (std::uint32_t i = 1; i <= n; ++i) out.push_back(parse(fmt::format("=VLOOKUP(C{},A$1:B$20000,2,FALSE)", i)));
    return out;
  }();
  double total = 0;
  for (auto _ : state) {
    eval::LookupIndexCache cache;
    for (const parser::ASTNode& f : formulas) {
      eval::MirrorContext ctx(eval::EvalHead{cell::CellId(), kSheet, &m}, &cache);
      total += *eval::sync_block_on(ctx, f)->as_number();
    }
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(std::int64_t(state.iterations()) * n);
}
BENCHMARK(BM_ExactVlookupFormulas20000)->Unit(benchmark::kMillisecond);

}  // namespace
