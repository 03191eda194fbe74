#include "compute/core/src/eval/src/cache/subexpr_cache.hpp"
#include "compute/core/src/eval/src/engine/builtins.hpp"
#include "compute/core/src/eval_bridge/tests/eval_support.hpp"
#include "compute/core/src/mirror/src/write.hpp"

#include <variant>

namespace zem::core::eval {
namespace {

using namespace testing;
using K = CellErrorKind;

// Data!A1:A4 hold 1, "x", TRUE and nothing; B1:B3 hold 2, 3, 4; C1 holds a
// formula; cell 90 is a formula place at E5.
mirror::DocMirror book() {
  mirror::DocMirror m;
  load(m, sheet_load(1, "Data",
                     {{1, 0, 0, num(1)},
                      {2, 1, 0, text("x")},
                      {3, 2, 0, boolean(true)},
                      {4, 0, 1, num(2)},
                      {5, 1, 1, num(3)},
                      {6, 2, 1, num(4)},
                      {7, 3, 0, CellValue()},
                      {90, 4, 4, CellValue()}}));
  load(m, sheet_load(2, "Other", {}));
  load(m, sheet_load(3, "Third", {}));
  mirror::mirror_write_cell(m, S1, cell_id(8), 0, 2, num(3), formula("=1+2"));
  return m;
}

const CellId kE5 = cell_id(90);

struct Case {
  const char* formula;
  std::variant<CellValue, std::string> expected;  // a value or the evaluation error's text
  CellId at = kE5;
};

void expect_all(std::initializer_list<Case> cases) {
  const mirror::DocMirror m = book();
  for (const Case& c : cases) {
    ValueResult r = eval_in(m, c.formula, S1, c.at);
    if (const auto* v = std::get_if<CellValue>(&c.expected)) {
      EXPECT_EQ(r, *v) << c.formula << ": " << shown(r);
    } else {
      EXPECT_EQ(shown(r), std::get<std::string>(c.expected)) << c.formula;
    }
  }
}

// LET cannot be evaluated here: a formula that touches it fails as a whole,
// so a plain result proves the argument was never evaluated.
const std::string kTouched = "Evaluation error: LET is not available yet";

TEST(ConditionalBuiltins, OnlyTheNeededArgumentsAreEvaluated) {
  expect_all({
      {"=IF(TRUE,1,LET(x,1,x))", num(1)},
      {"=IF(FALSE,LET(x,1,x),2)", num(2)},
      {"=IF(1/0,LET(x,1,x),LET(x,1,x))", err(K::Div0)},
      {"=IF(TRUE,LET(x,1,x),2)", kTouched},
      {"=IF(A1>0,1,1/0)", num(1)},
      {"=IFS(FALSE,LET(x,1,x),TRUE,2,TRUE,LET(x,1,x))", num(2)},
      {"=IFERROR(5,LET(x,1,x))", num(5)},
      {"=IFERROR({1,2},LET(x,1,x))", grid({num(1), num(2)}, 2)},
      {"=IFNA(#N/A,LET(x,1,x))", kTouched},
      {"=IFERROR(1/0,\"z\")", text("z")},
      {"=IFS({TRUE,FALSE},1,FALSE,LET(x,1,x))", grid({num(1), err(K::Na)}, 2)},
  });
}

TEST(ConditionalBuiltins, BranchesConditionsAndErrors) {
  expect_all({
      {"=IF(TRUE)", boolean(true)},
      {"=IF(FALSE,1)", boolean(false)},
      {"=IF(TRUE,,2)", num(0)},
      {"=IF(FALSE,1,)", num(0)},
      {"=IF(\"maybe\",1,2)", num(2)},
      {"=IFS(\"maybe\",1)", err(K::Value)},
      {"=IF(\"true\",1,2)", num(1)},
      {"=IF(A4,1,2)", num(2)},
      {"=IF(IFERROR(1/0,#N/A),1,2)", err(K::Na)},
      {"=IFS(FALSE,1,FALSE,2)", err(K::Na)},
      {"=IFS(A1=1,\"one\",TRUE,\"other\")", text("one")},
      {"=IFNA(1/0,1)", err(K::Div0)},
      {"=IF(MOD(1,0),1,2)", err(K::Div0)},
      {"=IFNA(MOD(1,0),1)", CellValue::error(K::Div0, "MOD: divisor must not be 0")},
      {"=IF(TRUE,MOD(1,0))", CellValue::error(K::Div0, "MOD: divisor must not be 0")},
      {"=NOT(MOD(1,0))", err(K::Div0)},
      {"=IFNA(#N/A,7)", num(7)},
      {"=NOT(0)", boolean(true)},
      {"=NOT(\"x\")", err(K::Value)},
      {"=NOT({1,0})", grid({boolean(false), boolean(true)}, 2)},
      {"=AND(TRUE,1,A1:A4)", boolean(true)},
      {"=AND(A2)", err(K::Value)},
      {"=OR(FALSE,0,A4)", boolean(false)},
      {"=OR(TRUE,1/0)", err(K::Div0)},
      {"=OR(\"true\")", err(K::Value)},
      {"=AND(\"x\",FALSE)", boolean(false)},
  });
}

TEST(ConditionalBuiltins, ArrayConditionsGoElementByElement) {
  expect_all({
      {"=IF({1,0;0,1},{10,20},\"n\")", grid({num(10), text("n"), text("n"), CellValue()}, 2)},
      {"=IF({TRUE,FALSE},B1:B2,0)", grid({num(2), num(0)}, 2)},
      {"=IF({1,#N/A},1,2)", grid({num(1), err(K::Na)}, 2)},
      {"=IF(B1:B3>2,\"big\",\"small\")", grid({text("small"), text("big"), text("big")}, 1)},
      {"=IFS({FALSE,TRUE,FALSE},\"a\",{TRUE;TRUE},\"b\")", grid({text("b"), text("a"), err(K::Na)}, 3)},
      {"=IFS({1,\"q\"},5)", grid({num(5), err(K::Value)}, 2)},
      {"=IFERROR({1,#DIV/0!,#N/A},0)", grid({num(1), num(0), num(0)}, 3)},
      {"=IFNA({1,#DIV/0!,#N/A},0)", grid({num(1), err(K::Div0), num(0)}, 3)},
  });
}

TEST(ReferenceBuiltins, PositionsAndExtentsOfReferencesAsWritten) {
  expect_all({
      {"=ROW()", num(5)},
      {"=COLUMN()", num(5)},
      {"=ROW(C7)", num(7)},
      {"=ROW(Other!C7)", num(7)},
      {"=ROW(B3:D5)", grid({num(3), num(4), num(5)}, 1)},
      {"=ROW(D5:B3)", grid({num(3), num(4), num(5)}, 1)},
      {"=COLUMN(B3:D3)", grid({num(2), num(3), num(4)}, 3)},
      {"=COLUMN(C2:C9)", num(3)},
      {"=ROW(#REF!)", err(K::Ref)},
      {"=ROW(LET(x,1,x))", err(K::Value)},
      {"=ROWS(B3:D5)", num(3)},
      {"=COLUMNS(A1)", num(1)},
      {"=ROWS({1,2,3;4,5,6})", num(2)},
      {"=COLUMNS({1,2,3;4,5,6})", num(3)},
      {"=ROWS(1/0)", num(1)},
      {"=CELL(\"ROW\",B7)", num(7)},
      {"=CELL(\"col\",AB10:AC11)", num(28)},
      {"=CELL(\"address\",AB10)", text("$AB$10")},
      {"=CELL(\"address\")", err(K::Na)},
      {"=CELL(\"row\",1)", err(K::Value)},
      {"=CELL(5,A1)", err(K::Value)},
      {"=ISFORMULA(C1)", boolean(true)},
      {"=ISFORMULA(B1)", boolean(false)},
      {"=ISFORMULA(B1:B2)", err(K::Value)},
      {"=SHEETS()", num(3)},
      {"=SHEETS(\"x\")", num(1)},
      {"=SHEETS(1/0)", err(K::Div0)},
      {"=TABLE(1)", err(K::Calc)},
  });
}

TEST(ReferenceBuiltins, ClockSerialsCountTheFictitiousLeapDay) {
  using namespace std::chrono;
  EXPECT_EQ(clock_serial(sys_days{1900y / March / 1}), 61);
  EXPECT_EQ(clock_serial(sys_days{1900y / February / 28} + 12h), 59.5);
  EXPECT_EQ(std::floor(clock_serial(sys_days{2024y / January / 1} + 18h)), 45292);
  const mirror::DocMirror m = book();
  const ValueResult now = eval_in(m, "=NOW()");
  const ValueResult today = eval_in(m, "=TODAY(1,2)");
  ASSERT_TRUE(now && now->as_number() && today && today->as_number());
  EXPECT_GT(*now->as_number(), 45000);
  EXPECT_EQ(*today->as_number(), std::floor(*today->as_number()));
  EXPECT_LE(*now->as_number() - *today->as_number(), 1.0);
}

TEST(LibraryCalls, HostileSizesGiveErrorsOrBoundedResults) {
  const std::string over = "REPT: result would exceed 32767 character limit (1 x 18446744073709551615)";
  expect_all({
      {"=REPT(\"a\",1E+300)", CellValue::error(K::Value, over)},
      {"=LEN(CONCAT(REPT(\"ab\",16000),REPT(\"ab\",16000)))",
       CellValue::error(K::Value, "CONCAT: result exceeds 32767 character limit")},
      {"=DATE(1E+9,1,1)", CellValue::error(K::Num, "DATE: resulting date is out of range")},
      {"=DATE(2024,1,1E+300)", CellValue::error(K::Num, "DATE: resulting date is out of range")},
      {"=ROUND(2.5,1E+6)", num(2.5)},
      {"=ROUND(2.5,-1E+6)", CellValue::error(K::Num, "ROUND: result overflow for value 2.5 with -1000000 digits")},
      {"=MID(\"abc\",-1,2)", CellValue::error(K::Value, "MID: start_num must be >= 1, got -1")},
      {"=MID(\"abc\",1E+300,1E+300)", text("")},
      {"=MID(\"abc\",2,1E+300)", text("bc")},
  });
}

TEST(LibraryCalls, ArrayResultsOfStableCallsAreKeptUntilTheCacheIsCleared) {
  mirror::DocMirror m = book();
  clear_subexpr_cache();
  EXPECT_EQ(eval_in(m, "=ABS(B1:B2)"), grid({num(2), num(3)}, 1));
  mirror::mirror_write_cell(m, S1, cell_id(4), 0, 1, num(-7), std::nullopt);
  EXPECT_EQ(eval_in(m, "=ABS(B1:B2)"), grid({num(2), num(3)}, 1));
  EXPECT_EQ(eval_in(m, "=ABS(B1)"), num(7));
  clear_subexpr_cache();
  EXPECT_EQ(eval_in(m, "=ABS(B1:B2)"), grid({num(7), num(3)}, 1));
  clear_subexpr_cache();
}

TEST(LibraryCalls, EverydayFunctionsThroughTheDispatch) {
  expect_all({
      {"=ROUND(B1:B3*1.15,1)", grid({num(2.3), num(3.5), num(4.6)}, 1)},
      {"=UPPER(A1:A2)", grid({text("1"), text("X")}, 1)},
      {"=CONCAT(A1:A4,\"-\",B1)", text("1xTRUE-2")},
      {"=CONCATENATE(\"a\",B1:B2)", grid({text("a2"), text("a3")}, 1)},
      {"=LEFT(\"abc\",)", text("a")},
      {"=LEFTB(\"abc\",)", text("")},
      {"=DATE({2024,2025},1,1)", grid({num(45292), num(45658)}, 2)},
      {"=IF(A1>0,ROUND(A1*1.1,2),CONCAT(B1,\"-\",UPPER(\"c\")))", num(1.1)},
  });
}

}  // namespace
}  // namespace zem::core::eval
