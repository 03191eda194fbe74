#include <gtest/gtest.h>

#include "compute/core/crates/compute-parser/src/debug_text.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"

namespace zem::parser {
namespace {

std::string debug_of(std::string_view formula) {
  auto parsed = parse_formula(formula);
  return parsed ? debug_text(parsed->expr) : "error";
}

TEST(DebugText, NamesEveryVariantWithItsFields) {
  const std::string zero_sheet = "SheetId(00000000-0000-0000-0000-000000000000)";
  EXPECT_EQ(debug_of("=1+A1"),
            "BinaryOp { op: Add, left: Number(1.0), right: CellReference(CellRefNode { reference: Positional { sheet: " +
                zero_sheet + ", row: 0, col: 0 }, abs_row: false, abs_col: false }) }");
  EXPECT_EQ(debug_of("=SUM(1,,\"a\")"), "Function { name: \"SUM\", args: [Number(1.0), Omitted, Text(\"a\")] }");
  EXPECT_EQ(debug_of("={1,2;TRUE,#N/A}"),
            "Array { rows: [[Number(1.0), Number(2.0)], [Boolean(true), Error(Na)]] }");
  EXPECT_EQ(debug_of("=(F)()"), "CallExpression { callee: Paren(Identifier(\"F\")), args: [] }");
  EXPECT_EQ(debug_of("=-x%"), "UnaryOp { op: Minus, operand: UnaryOp { op: Percent, operand: Identifier(\"x\") } }");
  EXPECT_EQ(debug_of("='a b'!1:1"),
            "UnresolvedSheetRef { sheet_name: \"a b\", inner: Range(RangeRef { start: Positional { sheet: " + zero_sheet +
                ", row: 0, col: 0 }, end: Positional { sheet: " + zero_sheet +
                ", row: 0, col: 16383 }, abs_start: AbsFlags { row: false, col: false }, abs_end: AbsFlags { row: false, "
                "col: false }, range_type: RowRange }) }");
  EXPECT_EQ(debug_of("=T[@x]"),
            "StructuredRef(StructuredRef { table_name: \"T\", specifiers: [ThisRow, Column { name: \"x\" }] })");
  const std::string union_text = debug_of("=(A1:B1 C1,#REF!)");
  EXPECT_TRUE(union_text.starts_with("Union { ranges: [BinaryOp { op: Intersect, left: Range(RangeRef {")) << union_text;
  EXPECT_TRUE(union_text.ends_with("abs_col: false }) }, Error(Ref)] }")) << union_text;
}

}  // namespace
}  // namespace zem::parser
