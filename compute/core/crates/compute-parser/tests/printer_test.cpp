#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/compute-parser/src/printer.hpp"

namespace zem::parser {
namespace {

NodePtr number(double x) { return make_node(node::Number{x}); }
NodePtr cell(std::uint32_t row, std::uint32_t col) { return make_node(CellRefNode{Positional{SheetId(), row, col}}); }

std::string printed(const NodePtr& node) { return formula_text(*node); }

TEST(Printer, NumbersInCanonicalForm) {
  const struct {
    double x;
    const char* text;
  } cases[] = {{-0.0, "0"},
               {1e15, "1000000000000000"},
               {123.456, "123.456"},
               {-2.5, "-2.5"},
               {42, "42"},
               {999999999999999, "999999999999999"},
               {0.1, "0.1"},
               {0.1 + 0.2, "0.30000000000000004"},
               {1e-7, "0.0000001"},
               {2.5e20, "250000000000000000000"},
               {INFINITY, "1E+308"},
               {-INFINITY, "-1E+308"},
               {NAN, "#NUM!"}};
  for (const auto& c : cases) EXPECT_EQ(printed(number(c.x)), c.text);
}

TEST(Printer, TextBooleansErrorsAndOperators) {
  EXPECT_EQ(printed(make_node(node::Text{"a \"b\" c"})), "\"a \"\"b\"\" c\"");
  EXPECT_EQ(printed(make_node(node::Boolean{false})), "FALSE");
  EXPECT_EQ(printed(make_node(node::Error{CellErrorKind::Circ})), "#REF!");
  // (1+2)*3 held without a Paren node prints without parentheses.
  auto sum = make_node(node::BinaryOp{BinaryOperator::Add, number(1), number(2)});
  EXPECT_EQ(printed(make_node(node::BinaryOp{BinaryOperator::Mul, std::move(sum), number(3)})), "1+2*3");
  EXPECT_EQ(printed(make_node(node::UnaryOp{UnaryOperator::Percent, number(5)})), "5%");
  const char* operators[] = {"+", "-", "*", "/", "^", "&", "=", "<>", "<", ">", "<=", ">=", " "};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(operator_text(BinaryOperator(i)), operators[i]);
}

TEST(Printer, ReferencesAndSheetPrefixes) {
  EXPECT_EQ(printed(make_node(CellRefNode{Positional{SheetId(), 0, 0}, true, true})), "$A$1");
  EXPECT_EQ(printed(make_node(CellRefNode{Resolved{CellId(5)}})), "<resolved>");
  const RangeRef columns{Positional{SheetId(), 0, 0}, Positional{SheetId(), 1048575, 1}, {}, {}, RangeType::ColumnRange};
  EXPECT_EQ(printed(make_node(node::UnresolvedSheetRef{"My Sheet", cell(0, 0)})), "'My Sheet'!A1");
  EXPECT_EQ(printed(make_node(node::UnresolvedSheetRef{"My Sheet", make_node(columns)})), "'My Sheet'!A:B");
  EXPECT_EQ(printed(make_node(node::UnresolvedSheetRef{"It's", cell(0, 0)})), "'It''s'!A1");
  EXPECT_EQ(printed(make_node(node::SheetRef{SheetId(1), cell(1, 1)})), "Sheet(00000000-0000-0000-0000-000000000001)!B2");
  RangeRef resolved_columns = columns;
  resolved_columns.start = Resolved{CellId(1)};
  EXPECT_EQ(printed(make_node(resolved_columns)), "<col-range>");
  RangeRef resolved_rows{Resolved{CellId(1)}, Positional{}, {}, {}, RangeType::RowRange};
  EXPECT_EQ(printed(make_node(resolved_rows)), "<row-range>");
  auto left = make_node(RangeRef{Positional{SheetId(), 0, 0}, Positional{SheetId(), 1, 1}, {}, {}, RangeType::CellRange});
  auto right = make_node(RangeRef{Positional{SheetId(), 0, 1}, Positional{SheetId(), 2, 2}, {}, {}, RangeType::CellRange});
  EXPECT_EQ(printed(make_node(node::BinaryOp{BinaryOperator::Intersect, std::move(left), std::move(right)})),
            "A1:B2 B1:C3");
}

TEST(Printer, SheetNamesNeedQuotesUnlessPlain) {
  for (const char* plain : {"Sheet1", "_data", "Q1", "TRUE", "A1"}) EXPECT_FALSE(sheet_name_needs_quotes(plain)) << plain;
  for (const char* quoted : {"Sheet 1", "1Q", "a.b", "Donn\xC3\xA9" "es", ""}) {
    EXPECT_TRUE(sheet_name_needs_quotes(quoted)) << quoted;
  }
}

TEST(Printer, StructuredReferencesAndArrays) {
  StructuredRef sales{"Sales", {SpecialItem::Headers, structured_item::ColumnRange{"Amount", "Tax"}}};
  EXPECT_EQ(printed(make_node(sales)), "Sales[[#Headers],[Amount]:[Tax]]");
  EXPECT_EQ(printed(make_node(StructuredRef{"T", {}})), "T[]");
  node::Array array;
  array.rows.emplace_back();
  array.rows.back().push_back(number(1));
  array.rows.back().push_back(number(2));
  array.rows.emplace_back();
  array.rows.back().push_back(number(3));
  array.rows.back().push_back(number(4));
  EXPECT_EQ(printed(make_node(std::move(array))), "{1,2;3,4}");
  EXPECT_EQ(printed(make_node(node::Array{})), "{}");
}

TEST(Printer, ParsedFormulasComeBackCanonical) {
  const struct {
    const char* formula;
    const char* text;
  } cases[] = {
      {"= sum( a1 , 1.50 )", "SUM(A1,1.5)"},
      {"=1e3+.5", "1000+0.5"},
      {"='Sheet1'!A1", "Sheet1!A1"},
      {"='My Sheet'!a1:$b$2", "'My Sheet'!A1:$B$2"},
      {"=true+#n/a", "TRUE+#N/A"},
      {"=\"Mixed Case\"", "\"Mixed Case\""},
      {"=Sales[Amount]", "Sales[[Amount]]"},
      {"=Sales[@Amount]", "Sales[[#This Row],[Amount]]"},
      {"=Sales[#All]", "Sales[[#All]]"},
      {"=((1))", "((1))"},
      {"=IF(A1,,2)", "IF(A1,,2)"},
      {"=A1 B1", "A1 B1"},
      {"=A1 : B2", "A1:B2"},
      {"=(a1,b1)", "(A1,B1)"},
      {"={1,-2;\"x\",TRUE}", "{1,-2;\"x\",TRUE}"},
      {"=(LAMBDA(x,x*2))(5)", "(LAMBDA(x,x*2))(5)"},
      {"=-50%", "-50%"},
      {"=$a:$c", "$A:$C"},
      {"=$1:3", "$1:3"},
  };
  for (const auto& c : cases) {
    auto parsed = parse_formula(c.formula);
    ASSERT_TRUE(parsed) << c.formula;
    EXPECT_EQ(formula_text(parsed->expr), c.text) << c.formula;
  }
}

}  // namespace
}  // namespace zem::parser
