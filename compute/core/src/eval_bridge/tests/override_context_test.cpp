#include <cmath>
#include <limits>

#include "compute/core/src/eval_bridge/src/override_context.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"
#include "compute/core/src/mirror/src/write.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

// Formula cells by identity, with how often each was asked for.
class Formulas final : public FormulaSource {
 public:
  void add(const mirror::DocMirror& m, CellId cell, std::string_view text) {
    trees_.emplace(cell.value, parse(m, text));
  }
  const ASTNode* formula_of(CellId cell) const override {
    auto it = trees_.find(cell.value);
    if (it == trees_.end()) return nullptr;
    ++asked_[cell.value];
    return &it->second;
  }
  int asked(CellId cell) const { return asked_[cell.value]; }

 private:
  std::map<cell::u128, ASTNode> trees_;
  mutable std::map<cell::u128, int> asked_;
};

struct WhatIf {
  mirror::DocMirror m;
  Formulas formulas;
  CellValues overrides;
  OverrideState state;

  ValueResult run(std::string_view formula) {
    state.results.clear();
    ASTNode tree = parse(m, formula);
    OverrideContext ctx(EvalHead{cell_id(3), S1, &m}, overrides, formulas, state);
    return sync_block_on(ctx, tree);
  }
};

// A1 = 1; B1 = A1*2; C1 = B1+1 (formulas, stored values stale); D1 anchors
// {1,2} spilled; E1 = E1+1 and F1 = G1, G1 = F1 (circular).
void fill(WhatIf& w) {
  load(w.m, sheet_load(1, "Data",
                       {{1, 0, 0, num(1)}, {2, 0, 1, num(0)}, {3, 0, 2, num(0)}, {5, 0, 4, num(0)},
                        {6, 0, 5, num(0)}, {7, 0, 6, num(0)}, {8, 0, 7, num(0)}}));
  w.formulas.add(w.m, cell_id(2), "=A1*2");
  w.formulas.add(w.m, cell_id(3), "=B1+1");
  w.formulas.add(w.m, cell_id(5), "=E1+1");
  w.formulas.add(w.m, cell_id(6), "=G1");
  w.formulas.add(w.m, cell_id(7), "=F1");
  mirror::mirror_write_cell(w.m, S1, cell_id(4), 0, 3, grid({num(1), num(2)}, 2), formula("={1,2}"));
  w.formulas.add(w.m, cell_id(4), "={1,2}");
}

TEST(OverrideContext, TrialValuesTravelThroughFormulaCellsRecomputedOnce) {
  WhatIf w;
  fill(w);
  w.overrides[cell_id(1)] = num(5);
  EXPECT_EQ(w.run("=C1+B1"), num(21));
  EXPECT_EQ(w.formulas.asked(cell_id(2)), 1);
  EXPECT_TRUE(w.state.in_progress.empty());
  EXPECT_EQ(w.state.results.size(), 2u);
  // An overridden formula cell is not recomputed.
  w.overrides[cell_id(2)] = num(100);
  EXPECT_EQ(w.run("=C1"), num(101));
}

TEST(OverrideContext, CircularAndFailingRecomputationsGiveCalc) {
  WhatIf w;
  fill(w);
  EXPECT_EQ(w.run("=E1"), err(CellErrorKind::Calc));  // the inner read of E1 is #CALC!
  EXPECT_EQ(w.run("=F1"), err(CellErrorKind::Calc));
  ASTNode tree = [&] {
    ASTNode node(parser::node::Number{1});
    for (int i = 0; i < 600; ++i) node = ASTNode(parser::node::Paren{std::make_unique<ASTNode>(std::move(node))});
    return node;
  }();
  // H1's own recomputation fails on the depth limit; the outer evaluation goes on.
  class Deep final : public FormulaSource {
   public:
    explicit Deep(const ASTNode& tree) : tree_(tree) {}
    const ASTNode* formula_of(CellId cell) const override { return cell == cell_id(8) ? &tree_ : nullptr; }
    const ASTNode& tree_;
  } deep_source(tree);
  OverrideContext ctx(EvalHead{cell_id(3), S1, &w.m}, w.overrides, deep_source, w.state);
  EXPECT_EQ(sync_block_on(ctx, parse(w.m, "=H1&\"!\"")), err(CellErrorKind::Calc));
}

TEST(OverrideContext, ReadsDifferFromTheMirrorOnlyWhereExpected) {
  WhatIf w;
  fill(w);
  EXPECT_EQ(w.run("=D1"), grid({num(1), num(2)}, 2));
  EXPECT_EQ(eval_in(w.m, "=D1"), num(1));
  EXPECT_EQ(w.run("=Gone!A1"), CellValue::error(CellErrorKind::Ref, "Sheet 'Gone' not found"));
  SheetId unknown = sheet_id(9);
  OverrideContext ctx(EvalHead{cell_id(3), S1, &w.m}, w.overrides, w.formulas, w.state);
  EXPECT_EQ(ctx.get_cell_value(parser::Positional{unknown, 0, 0}), CellValue());
  EXPECT_EQ(ctx.get_cell_value(parser::Resolved{cell_id(999)}), CellValue());
  RangeResult small = ctx.get_range_values(parser::Positional{unknown, 0, 0}, parser::Positional{unknown, 1, 2},
                                           RangeType::CellRange);
  ASSERT_TRUE(small);
  EXPECT_EQ(**small, CellArray(std::vector<CellValue>(6), 3));
  MirrorContext mirror_ctx(EvalHead{cell_id(3), S1, &w.m});
  EXPECT_EQ(**mirror_ctx.get_range_values(parser::Positional{unknown, 0, 0}, parser::Positional{unknown, 1, 2},
                                          RangeType::CellRange),
            CellArray());
}

TEST(OverrideContext, ALongChainOfFormulaCellsIsCutBeforeTheStackRunsOut) {
  WhatIf w;
  constexpr std::uint32_t n = 20000;
  std::vector<CellRow> cells;
  for (std::uint32_t r = 0; r < n; ++r) cells.push_back({r + 1, r, 0, num(0)});
  load(w.m, sheet_load(1, "Data", std::move(cells)));
  for (std::uint32_t r = 1; r < n; ++r) w.formulas.add(w.m, cell_id(r + 1), fmt::format("=A{}+1", r));
  w.overrides[cell_id(1)] = num(1);
  // A short chain computes; a chain too deep for the stack ends in #CALC!.
  EXPECT_EQ(w.run("=A200"), num(200));
  EXPECT_EQ(w.run(fmt::format("=A{}", n)), err(CellErrorKind::Calc));
}

TEST(OverrideContext, TrialNumbersAreStoredAsFiniteValues) {
  EXPECT_FALSE(std::signbit(*trial_value(-0.0).as_number()));
  EXPECT_EQ(trial_value(std::numeric_limits<double>::infinity()), err(CellErrorKind::Num));
  EXPECT_EQ(trial_value(std::nan("")), err(CellErrorKind::Num));
}

}  // namespace
}  // namespace zem::core::eval
