#include "compute/core/src/eval/src/engine/program.hpp"

#include "compute/core/src/eval_bridge/tests/eval_support.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

mirror::DocMirror book() {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data",
                     {{1, 0, 0, num(1)},
                      {2, 1, 0, num(2)},
                      {3, 2, 0, text("3")},
                      {4, 3, 0, CellValue::boolean(true)},
                      {5, 4, 0, CellValue::error(CellErrorKind::Na, "kept")}}));
  return m;
}

ASTNode in_parens(ASTNode node, int parens) {
  for (int i = 0; i < parens; ++i) node = ASTNode(parser::node::Paren{std::make_unique<ASTNode>(std::move(node))});
  return node;
}

// eval_in runs the program beside the tree for every formula that has one;
// these turn from numbers to other values part way, with numbers waiting.
TEST(FormulaProgram, GivesTheTreesValueWhereNumbersGiveWay) {
  mirror::DocMirror m = book();
  expect_cases(m, {
                      {"=1+2*(3-A3)", num(1)},
                      {"=A1+2*(A2-A4)", num(3)},
                      {"=A1-2*(A2+A5)", err(CellErrorKind::Na)},
                      {"=A1+2*(A2/(A1-1))", err(CellErrorKind::Div0)},
                      {"=A1+-(A2^1E300)", err(CellErrorKind::Num)},
                      {"=A1+(A2<A3)", num(2)},
                      {"=A1&A2*2", text("14")},
                      {"=-(A1-A1)", num(0)},
                      {"=A9%", num(0)},
                  });
}

TEST(FormulaProgram, ReadsIdentitiesAndPositionsAsTheTreeDoes) {
  mirror::DocMirror m = book();
  MirrorContext ctx(EvalHead{CellId(), S1, &m});
  auto sum = [](RefTarget a, RefTarget b) {
    return ASTNode(parser::node::BinaryOp{parser::BinaryOperator::Add, parser::make_node(parser::CellRefNode{a}),
                                          parser::make_node(parser::CellRefNode{b})});
  };
  const struct {
    RefTarget a, b;
    CellValue expected;
  } cases[] = {
      {parser::Resolved{cell_id(1)}, parser::Resolved{cell_id(2)}, num(3)},
      {parser::Resolved{cell_id(1)}, parser::Resolved{cell_id(999)}, err(CellErrorKind::Ref)},
      {parser::Positional{S1, 1, 0}, parser::Positional{sheet_id(9), 0, 0}, err(CellErrorKind::Ref)},
  };
  for (const auto& c : cases) {
    ASTNode tree = sum(c.a, c.b);
    std::optional<FormulaProgram> program = FormulaProgram::compile(tree);
    ASSERT_TRUE(program);
    EXPECT_EQ(sync_block_on(ctx, tree), c.expected);
    EXPECT_EQ(program->run(ctx), c.expected);
  }
}

TEST(FormulaProgram, OnlyArithmeticWithinTheLimitsCompiles) {
  mirror::DocMirror m = book();
  for (const char* formula : {"=1", "=A1", "=-(A1)%", "=(A1+2)*A2^2"}) {
    EXPECT_TRUE(FormulaProgram::compile(parse(m, formula))) << formula;
  }
  for (const char* formula : {"=SUM(A1)+1", "=\"a\"+1", "=TRUE+1", "=A1:A2+1", "=Rate+1", "=#N/A+1"}) {
    EXPECT_FALSE(FormulaProgram::compile(parse(m, formula))) << formula;
  }
  // The tree's depth limit: A1+1 inside 510 parentheses reaches it, 511 goes past.
  EXPECT_TRUE(FormulaProgram::compile(in_parens(parse(m, "=A1+1"), 510)));
  EXPECT_FALSE(FormulaProgram::compile(in_parens(parse(m, "=A1+1"), 511)));
  // Operands waiting at once: a right-leaning chain of 16 numbers holds 16.
  auto chain = [&](int n) {
    std::string text = "=1";
    for (int i = 1; i < n; ++i) text += "+(1";
    return parse(m, text + std::string(n - 1, ')'));
  };
  EXPECT_TRUE(FormulaProgram::compile(chain(16)));
  EXPECT_FALSE(FormulaProgram::compile(chain(17)));
}

}  // namespace
}  // namespace zem::core::eval
