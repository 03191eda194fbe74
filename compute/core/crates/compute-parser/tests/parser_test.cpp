#include <gtest/gtest.h>

#include <string>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/compute-parser/src/printer.hpp"
#include "compute/core/crates/compute-parser/tests/tree_shape.hpp"

namespace zem::parser {
namespace {

using testing::tree_shape;

std::string shape_of(std::string_view text) {
  auto parsed = parse_formula(text);
  if (!parsed) return "error: " + formula_parse_error_text(parsed.error().error);
  return tree_shape(parsed->expr);
}

struct ShapeCase {
  const char* formula;
  const char* shape;
};

void expect_shapes(std::initializer_list<ShapeCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(shape_of(c.formula), c.shape) << c.formula;
}

TEST(Parser, PrecedenceAndAssociativity) {
  expect_shapes({
      {"=1+2*3", "Add(1,Mul(2,3))"},
      {"=1-2-3", "Sub(Sub(1,2),3)"},
      {"=8/4/2", "Div(Div(8,4),2)"},
      {"=2^3^2", "Pow(2,Pow(3,2))"},
      {"=-2^2", "Minus(Pow(2,2))"},
      {"=2*-3", "Mul(2,Minus(3))"},
      {"=1&2+3", "Concat(1,Add(2,3))"},
      {"=1<2=TRUE", "Eq(Lt(1,2),TRUE)"},
      {"=1<=2", "Lte(1,2)"},
      {"=1>=2", "Gte(1,2)"},
      {"=1<>2", "Neq(1,2)"},
      {"=50%", "Percent(50)"},
      {"=-50%", "Minus(Percent(50))"},
      {"=2^50%", "Pow(2,Percent(50))"},
      {"=50%%", "Percent(Percent(50))"},
      {"=+1", "Plus(1)"},
      {"=--1", "Minus(Minus(1))"},
      {"=-1", "Minus(1)"},
      {"=(1)", "Paren(1)"},
      {"=(1+2)*3", "Mul(Paren(Add(1,2)),3)"},
      {"= 1", "1"},
      {"=1 ", "1"},
      {"\xC2\xA0=1\xC2\xA0", "1"},
      {"1+1", "Add(1,1)"},
  });
}

TEST(Parser, ReferenceOperators) {
  expect_shapes({
      {"=A1 B1", "Intersect(Cell(A1),Cell(B1))"},
      {"=A1:B2 C1:D2", "Intersect(Range(A1:B2),Range(C1:D2))"},
      {"=A1:B2$C$1", "Intersect(Range(A1:B2),Cell($C$1))"},
      {"=A1 : B2", "RangeOp(Cell(A1),Cell(B2))"},
      {"=A1:B2", "Range(A1:B2)"},
      {"=INDEX(A:A,1):B5", "RangeOp(INDEX(Cols(A:A),1),Cell(B5))"},
      {"=(A1,B1)", "Union(Cell(A1),Cell(B1))"},
      {"=SUM((A1,B1:C2),1)", "SUM(Union(Cell(A1),Range(B1:C2)),1)"},
      {"=(A1 B1,C1)", "Union(Intersect(Cell(A1),Cell(B1)),Cell(C1))"},
      {"=(LAMBDA(x,x*2))(5)", "Call(Paren(LAMBDA(Id(x),Mul(Id(x),2)));5)"},
      {"=(F)(1)(2)", "Call(Call(Paren(Id(F));1);2)"},
      {"=(F)()", "Call(Paren(Id(F));)"},
  });
}

TEST(Parser, FunctionsAndArguments) {
  expect_shapes({
      {"=sum(1,2)", "SUM(1,2)"},
      {"=SUM (1)", "SUM(1)"},
      {"=F(1,,2)", "F(1,_,2)"},
      {"=F(,)", "F(_,_)"},
      {"=F()", "F()"},
      {"=F(1,)", "F(1,_)"},
      {"=IF(A1,,2)", "IF(Cell(A1),_,2)"},
      {"=TRUE()", "TRUE()"},
      {"=error.type(A1)", "ERROR.TYPE(Cell(A1))"},
      {"=LOG10(x1y)", "LOG10(Id(x1y))"},
  });
}

TEST(Parser, Literals) {
  expect_shapes({
      {"=\"a\"\"b\"", "\"a\"\"b\""},
      {"=\"\"", "\"\""},
      {"=.5", "0.5"},
      {"=1E3", "1000"},
      {"=1e+3", "1000"},
      {"=1e-3", "0.001"},
      {"=007", "7"},
      {"=1e400", "1E+308"},
      {"=true", "TRUE"},
      {"=False", "FALSE"},
      {"=#n/a", "#N/A"},
      {"=#Div/0!", "#DIV/0!"},
      {"=#GETTING_DATA", "#GETTING_DATA"},
      {"=#REF!A1+1", "Add(#REF!,1)"},
      {"=#REF!#REF!", "#REF!"},
      {"=#REF!:#REF!", "#REF!"},
      {"=#REF!$B$2:C3", "#REF!"},
      {"=A1:#REF!", "#REF!"},
      {"=Sheet1!#REF!", "On[Sheet1](#REF!)"},
      {"={1,2;3,4}", "Array[1,2;3,4]"},
      {"={1,-2}", "Array[1,Minus(2)]"},
      {"={-1}", "Array[Minus(1)]"},
      {"={+1.5,\"a\",TRUE,#N/A}", "Array[Plus(1.5),\"a\",TRUE,#N/A]"},
      {"={1;2,3}", "Array[1;2,3]"},
      {"={ 1 , 2 ; 3 }", "Array[1,2;3]"},
  });
}

TEST(Parser, CellsRangesAndNames) {
  expect_shapes({
      {"=$A$1", "Cell($A$1)"},
      {"=A$1", "Cell(A$1)"},
      {"=$A1", "Cell($A1)"},
      {"=a1", "Cell(A1)"},
      {"=A01", "Cell(A1)"},
      {"=XFD1", "Cell(XFD1)"},
      {"=XFD1048576", "Cell(XFD1048576)"},
      {"=XFE1", "Id(XFE1)"},
      {"=A0", "Id(A0)"},
      {"=A1048577", "Id(A1048577)"},
      {"=A00000000000000000001", "Cell(A1)"},
      {"=A99999999999999999999", "Id(A99999999999999999999)"},
      {"=AAAAAAAAAAAAAAAAAAAAAAAAAA1", "Id(AAAAAAAAAAAAAAAAAAAAAAAAAA1)"},
      {"=A:C", "Cols(A:C)"},
      {"=$B:$B", "Cols($B:$B)"},
      {"=1:3", "Rows(1:3)"},
      {"=$5:$5", "Rows($5:$5)"},
      {"=3:1", "Rows(3:1)"},
      {"=B2:A1", "Range(B2:A1)"},
      {"=A1:C", "Cols(A:C)"},
      {"=$A1:$C", "Cols($A:$C)"},
      {"=A1:B2C", "RangeOp(Cell(A1),Id(B2C))"},
      {"=TRUE1", "Id(TRUE1)"},
      {"=my.name", "Id(my.name)"},
      {"=_x", "Id(_x)"},
      {"=Table1[Col]", "Table(Table1[[Col]])"},
      {"=Sales[@Amount]", "Table(Sales[[#This Row],[Amount]])"},
      {"=Sales[#All]", "Table(Sales[[#All]])"},
      {"=Sales[[#Headers],[Amount]:[Tax]]", "Table(Sales[[#Headers],[Amount]:[Tax]])"},
      {"=SUM(Sales[Amount])+1", "Add(SUM(Table(Sales[[Amount]])),1)"},
  });
}

TEST(Parser, SheetPrefixesWithoutResolver) {
  expect_shapes({
      {"=Sheet1!A1", "On[Sheet1](Cell(A1))"},
      {"='My Sheet'!A1", "On[My Sheet](Cell(A1))"},
      {"='It''s'!A1", "On[It's](Cell(A1))"},
      {"=[1]Sheet1!A1", "On[Sheet1](Cell(A1))"},
      {"='[Book1.xlsx]Sheet1'!A1", "On[Sheet1](Cell(A1))"},
      {"=[Book1]'My Sheet'!A1:B2", "On[My Sheet](Range(A1:B2))"},
      {"=Sheet1!MyName", "On[Sheet1](Id(MyName))"},
      {"=Sheet1!1:3", "On[Sheet1](Rows(1:3))"},
      {"=Sheet1!A:C", "On[Sheet1](Cols(A:C))"},
      {"=Sheet1!$A$1:B2", "On[Sheet1](Range($A$1:B2))"},
      {"=SUM(Sheet1!A1,Sheet2!B2:C3)", "SUM(On[Sheet1](Cell(A1)),On[Sheet2](Range(B2:C3)))"},
  });
}

class FakeResolver : public SheetResolver {
 public:
  RefTarget resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    if (row == 0 && col == 0) return Resolved{CellId(sheet.value * 1000 + 1)};
    return Positional{sheet, row, col};
  }
  std::optional<SheetId> lookup_sheet(std::string_view name) const override {
    if (name == "Known") return SheetId(7);
    return std::nullopt;
  }
  SheetId current_sheet() const override { return SheetId(3); }
};

TEST(Parser, ResolverNamesSheetsAndCells) {
  FakeResolver resolver;
  auto parsed = parse_formula("=Known!B2+Other!C3+D4+A1", &resolver);
  ASSERT_TRUE(parsed);
  const auto& outer = *parsed->expr.as<node::BinaryOp>();
  const auto& a1 = *outer.right->as<CellRefNode>();
  EXPECT_EQ(a1.reference, RefTarget(Resolved{CellId(3001)}));
  const auto& known = *outer.left->as<node::BinaryOp>()->left->as<node::BinaryOp>()->left->as<node::SheetRef>();
  EXPECT_EQ(known.sheet, SheetId(7));
  EXPECT_EQ(known.inner->as<CellRefNode>()->reference, RefTarget(Positional{SheetId(7), 1, 1}));
  const auto& other = *outer.left->as<node::BinaryOp>()->left->as<node::BinaryOp>()->right->as<node::UnresolvedSheetRef>();
  EXPECT_EQ(other.sheet_name, "Other");
  EXPECT_EQ(other.inner->as<CellRefNode>()->reference, RefTarget(Positional{SheetId(3), 2, 2}));
  EXPECT_EQ(parsed->span, (Span{0, 23}));
}

TEST(Parser, WholeColumnsAndRowsSpanTheSheet) {
  auto columns = parse_formula("=A:C");
  const auto& range = *columns->expr.as<RangeRef>();
  EXPECT_EQ(range.start, RefTarget(Positional{SheetId(), 0, 0}));
  EXPECT_EQ(range.end, RefTarget(Positional{SheetId(), 1048575, 2}));
  auto rows = parse_formula("=1:3");
  const auto& row_range = *rows->expr.as<RangeRef>();
  EXPECT_EQ(row_range.start, RefTarget(Positional{SheetId(), 0, 0}));
  EXPECT_EQ(row_range.end, RefTarget(Positional{SheetId(), 2, 16383}));
}

struct ErrorCase {
  std::string formula;
  std::string message;
  std::uint32_t start;
};

TEST(Parser, EveryErrorWithItsTextAndPosition) {
  const ErrorCase cases[] = {
      {"", "formula is empty", 0},
      {"   ", "formula is empty", 0},
      {"=", "formula is empty", 1},
      {"=  ", "formula is empty", 1},
      {"==1", "unexpected token", 1},
      {"=@A1", "unexpected token", 1},
      {"={}", "unexpected token", 2},
      {"={A1}", "unexpected token", 2},
      {"=\"abc", "malformed string literal", 1},
      {"=1 2", "unexpected trailing input", 3},
      {"=A1#", "unexpected trailing input", 3},
      {"=LAMBDA(x,x*2)(5)", "unexpected trailing input", 14},
      {"=Sheet1!SUM(1)", "unexpected trailing input", 7},
      {"=1048577:1048577", "unexpected trailing input", 8},
      {"=A1 \xC2\xA0" "B1", "unexpected trailing input", 4},
      {"=1+", "expected an operand after operator", 3},
      {"=-", "expected an operand after operator", 2},
      {"=SUM(1+)", "expected a function argument", 1},
      {"=SUM(1,MAX(2", "expected a function argument", 1},
      {"=MAX(2", "expected ')' to close '(' at position 3", 1},
      {"=SUM(1,2", "expected ')' to close '(' at position 3", 1},
      {"= SUM(1,2", "expected ')' to close '(' at position 3", 2},
      {"=(1,2)", "expected ')' to close '(' at position 0", 3},
      {"=(1", "expected ')' to close '(' at position 0", 3},
      {"=(A1,B1", "expected ')' to close '(' at position 0", 7},
      {"=(F)(1", "expected ')' to close '(' at position 3", 6},
      {"=()", "expected an expression", 2},
      {"={1,2", "expected '}' to close '{' at position 0", 5},
  };
  // Trailing blanks are trimmed, and positions still count from the text's start.
  for (const std::string trailing : {"", "   ", " \t\xC2\xA0"}) {
    for (const auto& c : cases) {
      const std::string formula = c.formula + trailing;
      auto parsed = parse_formula(formula);
      ASSERT_FALSE(parsed) << formula;
      EXPECT_EQ(formula_parse_error_text(parsed.error().error), c.message) << formula;
      EXPECT_EQ(parsed.error().span.start, c.start) << formula;
      EXPECT_EQ(parsed.error().span.end, formula.size()) << formula;
    }
  }
}

std::string nested_parens(int n) { return "=" + std::string(std::size_t(n), '(') + "1" + std::string(std::size_t(n), ')'); }

std::string call_with_arguments(int n) {
  std::string text = "=F(";
  for (int i = 0; i < n; ++i) text += i == 0 ? "1" : ",1";
  return text + ")";
}

std::string error_of(const std::string& text) {
  auto parsed = parse_formula(text);
  return parsed ? "ok" : formula_parse_error_text(parsed.error().error);
}

TEST(Parser, NestingAndArgumentLimits) {
  EXPECT_EQ(error_of(nested_parens(127)), "ok");
  EXPECT_EQ(error_of(nested_parens(128)), "maximum nesting depth exceeded");
  EXPECT_EQ(error_of(nested_parens(100000)), "maximum nesting depth exceeded");
  std::string calls = "=";
  for (int i = 0; i < 200; ++i) calls += "SUM(";
  calls += "1" + std::string(200, ')');
  EXPECT_EQ(error_of(calls), "maximum nesting depth exceeded");
  // A deep prefix chain reports the operator whose operand failed.
  EXPECT_EQ(error_of("=" + std::string(100000, '-') + "1"), "expected an operand after operator");
  EXPECT_EQ(error_of(call_with_arguments(4096)), "ok");
  EXPECT_EQ(error_of(call_with_arguments(4097)), "too many arguments (limit is 4096)");
}

TEST(Parser, LongFlatChainsParseAndPrintWithoutRecursion) {
  for (const char* op : {"+", "&", " ", "%", ":"}) {
    std::string text = "=A1";
    for (int i = 0; i < 100000; ++i) {
      text += op;
      if (std::string_view(op) != "%") text += "A1";
    }
    auto parsed = parse_formula(text);
    ASSERT_TRUE(parsed) << op;
    const ASTNode copy = parsed->expr;
    EXPECT_TRUE(copy == parsed->expr);
    EXPECT_EQ("=" + formula_text(copy), text);
  }
}

}  // namespace
}  // namespace zem::parser
