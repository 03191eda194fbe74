#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/compute-parser/src/printer.hpp"

namespace zem::parser {
namespace {

ASTNode parsed(std::string_view text) { return std::move(parse_formula(text)->expr); }

TEST(FormulaTree, CopiesAreDeepAndIndependent) {
  const ASTNode original = parsed("=SUM(A1,{1,2;3,4},(B1,C2:D3),Sheet1!E5)*-2%");
  ASTNode copy = original;
  EXPECT_TRUE(copy == original);
  auto& args = copy.as<node::BinaryOp>()->left->as<node::Function>()->args;
  args[0] = make_node(node::Number{7});
  EXPECT_FALSE(copy == original);
  EXPECT_EQ(formula_text(original), "SUM(A1,{1,2;3,4},(B1,C2:D3),Sheet1!E5)*-2%");
  EXPECT_EQ(formula_text(copy), "SUM(7,{1,2;3,4},(B1,C2:D3),Sheet1!E5)*-2%");

  ASTNode assigned = parsed("=1");
  assigned = original;
  EXPECT_TRUE(assigned == original);
  assigned = parsed("=2");
  EXPECT_EQ(formula_text(assigned), "2");
}

TEST(FormulaTree, EqualityLooksAtEveryField) {
  const char* const distinct[] = {"=A1", "=$A1", "=A$1", "=B1", "=A1:B1", "=A:B", "=1:2", "=Sheet1!A1", "=Sheet2!A1",
                                  "=F(1)", "=G(1)", "=F(1,)", "={1,2}", "={1;2}", "=1", "=\"1\"", "=TRUE", "=#N/A",
                                  "=T[a]", "=T[b]", "=-1", "=+1", "=1%", "=(1)", "=x", "=1+2", "=1-2"};
  for (const char* a : distinct) {
    for (const char* b : distinct) EXPECT_EQ(parsed(a) == parsed(b), std::string_view(a) == b) << a << " vs " << b;
  }
}

// Built by hand, beyond what the parser's limits allow: dropping must neither
// recurse nor lose a node, whatever the mix of deep chains and wide lists.
TEST(FormulaTree, DeepAndWideTreesCopyCompareAndDrop) {
  NodePtr chain = make_node(node::Number{0});
  for (int i = 0; i < 200'000; ++i) {
    chain = make_node(node::BinaryOp{BinaryOperator::Add, make_node(node::Paren{std::move(chain)}),
                                     make_node(node::UnaryOp{UnaryOperator::Minus, make_node(node::Number{1})})});
  }
  node::Function wide{intern_name("SUM"), {}};
  for (int i = 0; i < 5'000; ++i) {
    wide.args.push_back(make_node(node::UnaryOp{UnaryOperator::Minus, make_node(node::Number{double(i)})}));
  }
  wide.args.push_back(std::move(chain));
  const ASTNode tree(std::move(wide));
  const ASTNode copy = tree;
  EXPECT_TRUE(copy == tree);
}

TEST(FormulaTree, TreesMadeOnOneThreadDropOnAnother) {
  std::vector<ASTNode> trees;
  std::thread maker([&] {
    for (int i = 0; i < 20'000; ++i) trees.push_back(parsed("=IF(A1>1,SUM(B1:B9)*2,-C3%)"));
  });
  maker.join();
  std::thread dropper([&] {
    trees.clear();
    for (int i = 0; i < 20'000; ++i) trees.push_back(parsed("=ROUND(C1*(1+$F$2),2)"));
  });
  dropper.join();
  ASSERT_EQ(trees.size(), 20'000u);
  EXPECT_EQ(formula_text(trees.back()), "ROUND(C1*(1+$F$2),2)");
  trees.clear();
}

TEST(FormulaTree, ReferenceValuedNodes) {
  for (const char* text : {"=A1", "=A1:B2", "=Sheet1!A1", "=A1 B1", "=(A1,B1)", "=INDEX(A:A,1):B2", "=A:C"}) {
    EXPECT_TRUE(parsed(text).is_reference_valued()) << text;
  }
  for (const char* text : {"=1", "=x", "=SUM(A1)", "=(A1)", "=A1+B1", "=T[a]"}) {
    EXPECT_FALSE(parsed(text).is_reference_valued()) << text;
  }
}

}  // namespace
}  // namespace zem::parser
