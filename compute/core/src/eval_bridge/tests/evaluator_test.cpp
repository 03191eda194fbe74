#include <cmath>

#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"
#include "compute/core/src/mirror/src/sheets.hpp"
#include "compute/core/src/mirror/src/write.hpp"

namespace zem::core::eval {
namespace {

using namespace testing;

mirror::DocMirror book() {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data",
                     {{1, 0, 0, num(1)},
                      {2, 1, 0, num(2)},
                      {3, 2, 0, text("3")},
                      {4, 0, 1, CellValue::boolean(true)},
                      {5, 1, 1, text("abc")},
                      {6, 2, 2, num(5)},
                      {7, 4, 0, CellValue::error(CellErrorKind::Na, "kept")}}));
  load(m, sheet_load(2, "Other Sheet", {{20, 0, 0, num(10)}, {21, 1, 0, num(20)}}));
  return m;
}

struct Case {
  const char* formula;
  CellValue expected;
};

void expect_all(const mirror::DocMirror& m, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    ValueResult r = eval_in(m, c.formula);
    ASSERT_TRUE(r.has_value()) << c.formula << ": " << display(r.error());
    EXPECT_EQ(*r, c.expected) << c.formula << " gave " << debug_text(*r);
  }
}

TEST(Operators, ArithmeticCoercesAndFailsWithErrorValues) {
  mirror::DocMirror m = book();
  expect_all(m, {
                    {"=1+2*3", num(7)},
                    {"=\" 3 \"+\" 4 \"", num(7)},
                    {"=\"abc\"+1", err(CellErrorKind::Value)},
                    {"=\"\"+1", err(CellErrorKind::Value)},
                    {"=TRUE+TRUE", num(2)},
                    {"=Z99+1", num(1)},
                    {"=A3*2", num(6)},
                    {"=\"2024-03-01\"+0", num(*value::parse_date_time_text("2024-03-01"))},
                    {"=\"50%\"+0", err(CellErrorKind::Value)},
                    {"=\"$5\"+0", err(CellErrorKind::Value)},
                    {"=0.1+0.2-0.3", num(0)},
                    {"=1/0", err(CellErrorKind::Div0)},
                    {"=#N/A/0", err(CellErrorKind::Na)},
                    {"=\"x\"/#N/A", err(CellErrorKind::Value)},
                    {"=A5+1", err(CellErrorKind::Na)},
                    {"=0^0", err(CellErrorKind::Num)},
                    {"=0^-1", err(CellErrorKind::Div0)},
                    {"=(-8)^(1/3)", num(-2)},
                    {"=(-8)^0.5", err(CellErrorKind::Num)},
                    {"=(-1)^3", num(-1)},
                    {"=2^1024", err(CellErrorKind::Num)},
                    {"=1E308*10", err(CellErrorKind::Num)},
                    {"=50%", num(0.5)},
                    {"=-\"abc\"", err(CellErrorKind::Value)},
                    {"=+\"abc\"", text("abc")},
                    {"=+\" 12 \"", num(12)},
                    {"=-\"\"", err(CellErrorKind::Value)},
                    {"=+\"\"", text("")},
                });
}

TEST(Operators, ComparisonAndConcatenationAcrossKinds) {
  mirror::DocMirror m = book();
  expect_all(m, {
                    {"=0.1+0.2=0.3", boolean(true)},
                    {"=\"a\"=\"A\"", boolean(true)},
                    {"=\"1\"=1", boolean(false)},
                    {"=1<\"a\"", boolean(true)},
                    {"=\"z\"<TRUE", boolean(true)},
                    {"=Z99=0", boolean(true)},
                    {"=Z99=\"\"", boolean(true)},
                    {"=Z99=FALSE", boolean(true)},
                    {"=-1<Z99", boolean(true)},
                    {"=#N/A=1", err(CellErrorKind::Na)},
                    {"=1&TRUE", text("1TRUE")},
                    {"=1.5&\"\"", text("1.5")},
                    {"=A5&\"x\"", err(CellErrorKind::Na)},
                    {"=Nope&\"x\"", err(CellErrorKind::Name)},
                });
}

TEST(Operators, NegativeZeroIsZero) {
  mirror::DocMirror m = book();
  for (const char* f : {"=-0", "=0*-1", "=-Z99"}) {
    ValueResult r = eval_in(m, f);
    ASSERT_TRUE(r && r->as_number()) << f;
    EXPECT_FALSE(std::signbit(*r->as_number())) << f;
  }
}

TEST(Arrays, LiteralsBroadcastAndUnionsFlatten) {
  mirror::DocMirror m = book();
  expect_all(m, {
                    {"={1,2;3,4}", grid({num(1), num(2), num(3), num(4)}, 2)},
                    {"={2,\"a\"}", grid({num(2), text("a")}, 2)},
                    {"={1,2,3}+{10;20}", grid({num(11), num(12), num(13), num(21), num(22), num(23)}, 3)},
                    {"={1,2,3}+{1,2}", err(CellErrorKind::Value)},
                    {"={1,2;3,4;5,6}+{1,2,3;4,5,6}", err(CellErrorKind::Value)},
                    {"={1,2}*2", grid({num(2), num(4)}, 2)},
                    {"=-{1,-2}", grid({num(-1), num(2)}, 2)},
                    {"={1,2}>1", grid({boolean(false), boolean(true)}, 2)},
                    {"=(A1:B2,C3)", grid({num(1), boolean(true), num(2), text("abc"), num(5)}, 1)},
                });
}

TEST(References, RelativeAbsoluteOtherSheetsRowsAndColumns) {
  mirror::DocMirror m = book();
  expect_all(m, {
                    {"=A1", num(1)},
                    {"=$A$2", num(2)},
                    {"=Z99", CellValue()},
                    {"='Other Sheet'!A2", num(20)},
                    {"=A1:A1", grid({num(1)}, 1)},
                    {"=A1:B2", grid({num(1), boolean(true), num(2), text("abc")}, 2)},
                    {"=B2:A1", grid({num(1), boolean(true), num(2), text("abc")}, 2)},
                    {"='Other Sheet'!A:A", grid({num(10), num(20)}, 1)},
                    {"=1:1", grid({num(1), boolean(true), CellValue()}, 3)},
                    {"=(A1):(B2)", grid({num(1), boolean(true), num(2), text("abc")}, 2)},
                    {"=(A2):(A2)", num(2)},
                    {"=A1:'Other Sheet'!A2", err(CellErrorKind::Ref)},
                    {"=A1:(1)", err(CellErrorKind::Value)},
                });
  ValueResult missing = eval_in(m, "=Missing!A1");
  ASSERT_TRUE(missing);
  EXPECT_EQ(*missing, CellValue::error(CellErrorKind::Ref, "Sheet 'Missing' not found"));
}

TEST(References, ADeletedSheetReadsRefWhileAnEmptyCellReadsEmpty) {
  mirror::DocMirror m = book();
  ASTNode on_other = parse(m, "='Other Sheet'!B7+0");
  ASTNode range_other = parse(m, "='Other Sheet'!A1:A2");
  MirrorContext before(EvalHead{CellId(), S1, &m});
  EXPECT_EQ(sync_block_on(before, on_other), num(0));
  mirror::mirror_remove_sheet(m, S2);
  MirrorContext after(EvalHead{CellId(), S1, &m});
  EXPECT_EQ(sync_block_on(after, on_other), err(CellErrorKind::Ref));
  EXPECT_EQ(sync_block_on(after, range_other), CellValue::from_array(empty_array()));
  EXPECT_EQ(after.get_cell_value(parser::Resolved{cell_id(1)}), num(1));
  EXPECT_EQ(after.get_cell_value(parser::Resolved{cell_id(999)}), err(CellErrorKind::Ref));
  EXPECT_EQ(after.get_cell_value_by_id(cell_id(999)), CellValue());
}

TEST(References, SlotsAreReadDirectlyOnlyWhileNoRecordReadsApartFromThem) {
  mirror::DocMirror m = book();
  mirror::mirror_write_cell(m, S1, cell_id(40), 6, 3, CellValue(), formula("=A1"));
  EXPECT_EQ(eval_in(m, "=D7"), CellValue());
  mirror::SheetMirror& sheet = *m.sheet(S1);
  sheet.store_slot(sheet.column_for_row(3, 6), 3, 6, num(8));
  EXPECT_EQ(eval_in(m, "=D7"), CellValue());
  EXPECT_EQ(eval_in(m, "=A2"), num(2));
  mirror::mirror_write_cell(m, S1, cell_id(41), 7, 3, grid({num(4), num(5)}, 2), formula("={4,5}"));
  EXPECT_EQ(eval_in(m, "=D8"), num(4));
}

TEST(References, AWholeGridRangeIsBoundedByTheSheetsExtentAndTheCellLimit) {
  mirror::DocMirror m = book();
  mirror::mirror_write_cell(m, S2, cell_id(30), 1048575, 16383, num(1), std::nullopt);
  ValueResult r = eval_in(m, "='Other Sheet'!A1:XFD1048576");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, err(CellErrorKind::Num));
  // Two long lines broadcast, and unions of large ranges, are bounded alike.
  EXPECT_EQ(eval_in(m, "='Other Sheet'!A1:A20000+'Other Sheet'!A1:XFD1"), err(CellErrorKind::Num));
  std::string members;
  for (int i = 0; i < 20; ++i) members += ",'Other Sheet'!A1:A1000000";
  EXPECT_EQ(eval_in(m, "=(" + members.substr(1) + ")"), err(CellErrorKind::Num));
  EXPECT_EQ(eval_in(m, "=COUNT('Other Sheet'!A:A)"), num(2));
}

TEST(Limits, DepthCountsNestedNodeEvaluations) {
  mirror::DocMirror m = book();
  auto nested = [](int parens) {
    ASTNode node(parser::node::Number{1});
    for (int i = 0; i < parens; ++i) node = ASTNode(parser::node::Paren{std::make_unique<ASTNode>(std::move(node))});
    return node;
  };
  MirrorContext ctx(EvalHead{CellId(), S1, &m});
  EXPECT_EQ(sync_block_on(ctx, nested(511)), num(1));
  ValueResult deep = sync_block_on(ctx, nested(512));
  ASSERT_FALSE(deep);
  EXPECT_EQ(display(deep.error()), "Depth limit exceeded");
  // Operands of operators count the same: A1+1 inside 510 parentheses reaches 512.
  auto sum_in = [&](int parens) {
    ASTNode node = parse(m, "=A1+1");
    for (int i = 0; i < parens; ++i) node = ASTNode(parser::node::Paren{std::make_unique<ASTNode>(std::move(node))});
    return node;
  };
  EXPECT_EQ(sync_block_on(ctx, sum_in(510)), num(2));
  ValueResult deeper = sync_block_on(ctx, sum_in(511));
  ASSERT_FALSE(deeper);
  EXPECT_EQ(display(deeper.error()), "Depth limit exceeded");
}

TEST(Limits, OperationCountFailsFromTheTenMillionAndFirst) {
  mirror::DocMirror m = book();
  MirrorContext data(EvalHead{CellId(), S1, &m});
  ASTNode literal(parser::node::Number{1});
  EvalContext ctx(data);
  ctx.eval_count = max_node_evaluations - 1;
  EXPECT_TRUE(evaluate_with_limits(ctx, literal).has_value());
  EvalResult over = evaluate_with_limits(ctx, literal);
  ASSERT_FALSE(over);
  EXPECT_EQ(display(over.error()), "Operation limit exceeded");
  EXPECT_FALSE(evaluate_with_limits(ctx, literal).has_value());
  EXPECT_EQ(ctx.depth, 0u);
}

TEST(Limits, APastDeadlineIsSeenOnTheThousandTwentyFourthEvaluation) {
  mirror::DocMirror m = book();
  MirrorContext data(EvalHead{CellId(), S1, &m});
  auto literal_of = [&](int n) {
    std::string text = "={1";
    for (int i = 1; i < n; ++i) text += ",1";
    return parse(m, text + "}");
  };
  for (auto [elements, fails] : {std::pair{1000, false}, std::pair{1100, true}}) {
    EvalContext ctx(data);
    ctx.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    ASTNode tree = literal_of(elements);
    EvalResult r = evaluate_with_limits(ctx, tree);
    EXPECT_EQ(!r.has_value(), fails) << elements;
    if (!r) {
      EXPECT_EQ(display(r.error()), "Deadline exceeded");
    }
  }
}

TEST(Limits, AMillionElementArrayLiteralEvaluatesWithinTheLimits) {
  mirror::DocMirror m = book();
  parser::node::Array array;
  array.rows.emplace_back();
  for (int i = 0; i < 1'000'000; ++i) array.rows[0].push_back(parser::make_node(parser::node::Number{double(i)}));
  ASTNode tree(std::move(array));
  MirrorContext ctx(EvalHead{CellId(), S1, &m});
  ValueResult r = sync_block_on(ctx, tree);
  ASSERT_TRUE(r && r->as_array());
  EXPECT_EQ((*r->as_array())->data().size(), 1'000'000u);
}

TEST(Limits, FormulasNestedToTheParsersLimitEvaluate) {
  mirror::DocMirror m = book();
  BookResolver resolver(m, S1);
  for (std::uint32_t depth : {parser::max_nesting_depth - 1, parser::max_nesting_depth, parser::max_nesting_depth + 1}) {
    std::string text = "=" + std::string(depth, '(') + "-A1" + std::string(depth, ')');
    auto parsed = parser::parse_formula(text, &resolver);
    if (!parsed) continue;
    MirrorContext ctx(EvalHead{CellId(), S1, &m});
    EXPECT_EQ(sync_block_on(ctx, parsed->expr), num(-1)) << depth;
  }
}

TEST(LocalNames, BindingsHideCellsByTheirLettersAndDefinedNames) {
  mirror::DocMirror m = book();
  MirrorContext data(EvalHead{CellId(), S1, &m});
  const struct {
    const char* formula;
    CellValue expected;
  } cases[] = {{"=x1+1", num(6)}, {"=X1*2", num(10)}, {"=Rate", num(7)}, {"=Data!Rate", num(7)}, {"=A1", num(1)}};
  for (const auto& c : cases) {
    EvalContext ctx(data);
    ctx.scopes.push_back(Scope{{{"x1", num(5)}, {"Rate", num(7)}}});
    ASTNode tree = parse(m, c.formula);
    EvalResult r = evaluate_with_limits(ctx, tree);
    ASSERT_TRUE(r) << c.formula;
    EXPECT_EQ(r->value, c.expected) << c.formula;
  }
}

TEST(Calls, FunctionsWithoutAnEvaluatorYetFailClearly) {
  mirror::DocMirror m = book();
  EXPECT_EQ(shown(eval_in(m, "=GETPIVOTDATA(1)")), "Evaluation error: function 'GETPIVOTDATA' is not available yet");
  EXPECT_EQ(shown(eval_in(m, "=LET(x,1,x)")), "Evaluation error: LET is not available yet");
}

}  // namespace
}  // namespace zem::core::eval
