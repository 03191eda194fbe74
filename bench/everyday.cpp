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

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"
#include "compute/core/src/eval_bridge/src/mirror_context.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/mirror/src/snapshot.hpp"
#include "platform/base/src/uuid_text.hpp"

namespace {

using namespace zem;
using namespace zem::core;

constexpr std::uint32_t kRows = 100'000;
const cell::SheetId kSheet(0x5eed, 2);

std::string cell_id(std::uint32_t r, std::uint32_t c) {
  const std::uint64_t place = (std::uint64_t(r) << 8) | c;
  return uuid::to_hex(uuid::from_u128((cell::u128(place * 0x9E3779B97F4A7C15ull) << 64) | (place + 1)));
}

domain::SheetSnapshot sheet_record() {
  domain::SheetSnapshot sheet{uuid::to_hex(uuid::from_u128(kSheet.value)), "Data", kRows, 3, {}};
  sheet.cells.reserve(std::size_t(kRows) * 3);
  for (std::uint32_t r = 0; r < kRows; ++r) {
    const value::CellValue values[] = {value::CellValue::number(r % 2 == 0 ? r * 0.37 + 1 : -double(r)),
                                       value::CellValue::number(r * 3), value::CellValue::text(fmt::format("w{}x", r % 97))};
    for (std::uint32_t c = 0; c < 3; ++c) {
      domain::CellData cell;
      cell.cellId = cell_id(r, c);
      cell.row = r;
      cell.col = c;
      cell.value = values[c];
      sheet.cells.push_back(std::move(cell));
    }
  }
  return sheet;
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

class Resolver final : public parser::SheetResolver {
 public:
  parser::RefTarget resolve_cell(cell::SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return parser::Positional{sheet, row, col};
  }
  std::optional<cell::SheetId> lookup_sheet(std::string_view) const override { return std::nullopt; }
  cell::SheetId current_sheet() const override { return kSheet; }
};

std::vector<parser::ASTNode> parse_all() {
  Resolver resolver;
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
