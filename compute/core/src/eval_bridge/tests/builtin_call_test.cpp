#include "compute/core/src/eval/src/engine/builtin_call.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"


namespace zem::core::eval {
namespace {

using namespace testing;

// B2:B9 hold 2..9 (row n holds n), D3:F3 hold 30, 40, 50; cells 90 and 91 are
// formula places at E5 and H12.
mirror::DocMirror book() {
  std::vector<CellRow> cells;
  for (std::uint32_t r = 1; r <= 8; ++r) cells.push_back({r, r, 1, num(r + 1)});
  for (std::uint32_t c = 3; c <= 5; ++c) cells.push_back({20 + c, 2, c, num(10.0 * c)});
  cells.push_back({30, 39, 1, num(40)});
  cells.push_back({31, 2, 7, text("h3")});
  cells.push_back({90, 4, 4, CellValue()});
  cells.push_back({91, 11, 7, CellValue()});
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data", cells));
  load(m, sheet_load(2, "Other", {}));
  return m;
}

const CellId kE5 = cell_id(90);
const CellId kH12 = cell_id(91);

TEST(BuiltinCall, CountsAndUnknownNamesAnswerBeforeAnyArgumentIsEvaluated) {
  mirror::DocMirror m = book();
  // LET is not evaluable here, so any argument evaluated would end the formula.
  expect_cases(m, {
                    {"=IF()", err(CellErrorKind::Value)},
                    {"=if(1,2,3,LET(x,1,x))", err(CellErrorKind::Value)},
                    {"=IFS(1,2,LET(x,1,x))", err(CellErrorKind::Value)},
                    {"=NOSUCH(LET(x,1,x))", CellValue::error(CellErrorKind::Name, "Unknown function 'NOSUCH'")},
                    {"=ABS()", CellValue::error(CellErrorKind::Value, "ABS requires at least 1 argument(s), got 0")},
                    {"=ABS(1,2)", CellValue::error(CellErrorKind::Value, "ABS accepts at most 1 argument(s), got 2")},
                    {"=TABLE()", err(CellErrorKind::Calc)},
                    {"=TABLE(1,LET(x,1,x))", err(CellErrorKind::Calc)},
                });
}

TEST(BuiltinCall, LibraryFunctionsGetValuesDefaultsAndArrays) {
  mirror::DocMirror m = book();
  expect_cases(m, {
                    {"=abs(-2)", num(2)},
                    {"=LOG(100,)", num(2)},
                    {"=ABS(B2:B3)", grid({num(2), num(3)}, 1)},
                    {"=MOD(D3:F3,B3)", grid({num(0), num(1), num(2)}, 3)},
                    {"=ABS(LET(x,1,x))", std::string("Evaluation error: LET is not available yet")},
                    {"=SUM(B2:B9)", num(44)},
                    {"=GETPIVOTDATA(1,2)", std::string("Evaluation error: function 'GETPIVOTDATA' is not available yet")},
                });
}

TEST(BuiltinCall, EveryBuiltinNameIsMatchedExactly) {
  for (std::string_view name : {"IF", "SUMIFS", "PERCENTRANK.EXC", "MODE.SNGL", "ANCHORARRAY", "TABLE"}) {
    EXPECT_TRUE(is_evaluator_builtin(name)) << name;
  }
  for (std::string_view name : {"if", "ABS", "LET", "", "PERCENTRANK.EXCX", "XIF"}) {
    EXPECT_FALSE(is_evaluator_builtin(name)) << name;
  }
}

TEST(SpecialBuiltins, SingleIntersectsWithTheFormulaCell) {
  mirror::DocMirror m = book();
  expect_cases(m, {
                    {"=SINGLE(B2:B9)", num(5), kE5},
                    {"=SINGLE(B2:B9)", err(CellErrorKind::Value), kH12},
                    {"=SINGLE((B2:B9))", num(6), kE5},
                    {"=SINGLE(B:B)", num(5), kE5},
                    {"=SINGLE(B:D)", num(5), kE5},
                    {"=SINGLE(D3:F3)", num(40), kE5},
                    {"=SINGLE(D3:F3)", err(CellErrorKind::Value), kH12},
                    {"=SINGLE(3:3)", text("h3"), kH12},
                    {"=SINGLE(B2:C9)", err(CellErrorKind::Value), kE5},
                    {"=SINGLE(Data!B2)", num(2), kE5},
                    {"=SINGLE({1;2;3;4;5;6})", num(5), kE5},
                    {"=SINGLE({1;2;3;4;5;6})", err(CellErrorKind::Value), kH12},
                    {"=SINGLE(7)", num(7), kE5},
                    {"=SINGLE(A1)", err(CellErrorKind::Value)},
                    {"=SINGLE(A1,A2)", err(CellErrorKind::Value), kE5},
                });
}

TEST(SpecialBuiltins, AnchorArrayAndIsOmittedLookAtTheExpression) {
  mirror::DocMirror m = book();
  expect_cases(m, {
                    {"=ANCHORARRAY(B2)", err(CellErrorKind::Value)},
                    {"=ANCHORARRAY(B2:B3)", err(CellErrorKind::Value)},
                    {"=ANCHORARRAY(Z99)", err(CellErrorKind::Value)},
                    {"=ISOMITTED(1/0)", boolean(false)},
                    {"=ISOMITTED(1,2)", err(CellErrorKind::Value)},
                });
}

TEST(SpecialBuiltins, AnchorArrayGivesAFormulasWholeArray) {
  domain::SheetSnapshot sheet = sheet_load(1, "Data", {{1, 0, 6, grid({num(1), num(2), num(3), num(4)}, 2)}, {2, 0, 7, num(5)}});
  sheet.cells[0].identityFormula = formula("=SEQUENCE(2,2)");
  sheet.cells[1].identityFormula = formula("=5");
  mirror::DocMirror m;
  load(m, std::move(sheet));
  m.projections.insert_projection({cell_id(1), S1, 0, 6, 2, 2});
  expect_cases(m, {
                      {"=ANCHORARRAY(G1)", grid({num(1), num(2), num(3), num(4)}, 2)},
                      {"=ANCHORARRAY(Data!G1)", grid({num(1), num(2), num(3), num(4)}, 2)},
                      {"=ANCHORARRAY(H1)", num(5)},
                      {"=ANCHORARRAY(G2)", err(CellErrorKind::Value)},
                  });
}

TEST(SpecialBuiltins, IsOmittedSeesAnEmptySlotWithoutEvaluating) {
  mirror::DocMirror m = book();
  MirrorContext data(EvalHead{CellId(), S1, &m});
  EvalContext ctx(data);
  parser::NodeList args;
  args.push_back(std::make_unique<ASTNode>(parser::node::Omitted{}));
  ValueResult r = call_builtin(ctx, "ISOMITTED", args);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, boolean(true));
  EXPECT_EQ(ctx.eval_count, 0u);
}

}  // namespace
}  // namespace zem::core::eval
