#include <gtest/gtest.h>

#include <thread>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/eval/src/cache/subexpr_cache.hpp"
#include "compute/core/src/eval/src/scans.hpp"

namespace zem::core::eval {
namespace {

ASTNode parse(std::string_view text) {
  auto parsed = parser::parse_formula(text);
  if (!parsed) ADD_FAILURE() << "does not parse: " << text;
  return parsed ? std::move(parsed->expr) : ASTNode(parser::node::Omitted{});
}

TEST(Scans, StableCallsHoldNoVolatileCallNameOrUnknownSheet) {
  const struct {
    const char* formula;
    bool stable;
  } cases[] = {
      {"=SUM(A1:A10)", true},         {"=SUM(A1:A10,x)", false},      {"=NOW()", false},
      {"=RAND()", false},             {"=ROW()", false},              {"=COLUMN()", false},
      {"=ROW(B2)", true},             {"=SUM(1,ABS(OFFSET(A1,1,1)))", false},
      {"=SUM(Nowhere!A1)", false},    {"=1", false},                  {"=A1", false},
      {"=SORT(A1:A5)", true},         {"=ROUND(TODAY(),0)", false},  {"=now()", false},
      {"=IF(A1>0,ROUND(A1*1.1,2),CONCAT(B1,\"-\",UPPER(C1)))", true},
  };
  for (const auto& c : cases) EXPECT_EQ(is_stable_call(parse(c.formula)), c.stable) << c.formula;
}

TEST(Scans, InvariantPartsOfALambdaBodyAreTheLargestWithoutParameters) {
  std::vector<std::string> x = {"x"};
  ASTNode body = parse("=x+SUM(A1:A3)*2");
  FlatSet<const ASTNode*> out;
  collect_invariant_nodes(body, x, out);
  const ASTNode* product = body.as<parser::node::BinaryOp>()->right.get();
  EXPECT_EQ(out.size(), 1u);
  EXPECT_TRUE(out.contains(product));

  std::vector<std::string> a1 = {"a1"};
  ASTNode cells = parse("=A1+B1");
  out.clear();
  collect_invariant_nodes(cells, a1, out);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_TRUE(out.contains(cells.as<parser::node::BinaryOp>()->right.get()));

  ASTNode constant = parse("=5");
  out.clear();
  collect_invariant_nodes(constant, x, out);
  EXPECT_TRUE(out.contains(&constant));
  EXPECT_TRUE(is_invariant_subtree(parse("=ROW()"), x));
  EXPECT_FALSE(is_invariant_subtree(parse("=RAND()"), x));
}

TEST(SubexprCache, KeepsArraysOfEqualCallsPerThreadUntilCleared) {
  ASTNode a = parse("=SORT(A1:A5)");
  ASTNode same = parse("=sort(A1:A5)");
  ASTNode other = parse("=SORT(A1:A6)");
  EXPECT_EQ(structural_hash(a), structural_hash(same));
  EXPECT_NE(structural_hash(a), structural_hash(other));
  CellValue array = CellValue::array({CellValue::number(1)}, 1);
  clear_subexpr_cache();
  subexpr_store(structural_hash(a), a, array);
  EXPECT_EQ(subexpr_lookup(structural_hash(same), same), array);
  // A different call under the same key is a miss, never a wrong value.
  EXPECT_EQ(subexpr_lookup(structural_hash(a), other), std::nullopt);
  std::thread([&] { EXPECT_EQ(subexpr_lookup(structural_hash(a), a), std::nullopt); }).join();
  clear_subexpr_cache();
  EXPECT_EQ(subexpr_lookup(structural_hash(a), a), std::nullopt);
}

}  // namespace
}  // namespace zem::core::eval
