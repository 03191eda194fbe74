#include <gtest/gtest.h>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/compute-parser/tests/identity_workbook.hpp"

namespace zem::parser {
namespace {

using namespace sample;

IdentityFormula stored(Workbook& book, std::string_view text) {
  auto formula = parse_formula_normalized(text, book, home);
  EXPECT_TRUE(formula) << text;
  return formula ? *formula : IdentityFormula{};
}

TEST(IdentityTemplate, WritesPlaceholdersAndRendersBack) {
  Workbook book;
  const IdentityFormula formula = stored(book, "=SUM(A1,Sheet2!B2:C3)");
  EXPECT_EQ(formula.template_text, "SUM({0},{1})");
  ASSERT_EQ(formula.refs.size(), 2u);
  const auto& a1 = std::get<identity_ref::Cell>(formula.refs[0]);
  EXPECT_EQ(book.cells[a1.id].sheet, home);
  const auto& range = std::get<identity_ref::Range>(formula.refs[1]);
  EXPECT_EQ(book.cells[range.start_id].sheet, sheet2);
  EXPECT_EQ(book.cells[range.end_id].row, 2u);
  EXPECT_EQ(format_ref_a1(formula, book, false), "=SUM(A1,Sheet2!B2:C3)");
  EXPECT_EQ(format_ref_a1(formula, book, true), "=SUM(S!A1,Sheet2!B2:C3)");
  book.inserted_rows = 1;
  EXPECT_EQ(format_ref_a1(formula, book, false), "=SUM(A2,Sheet2!B2:C3)");
}

TEST(IdentityTemplate, RendersTextsLikeThePrinter) {
  const struct {
    const char* text;
    const char* rendered;
  } cases[] = {
      {"=$A$1+a$2*$b3", "=$A$1+A$2*$B3"},
      {"=SUM(A:A,$B:$D,3:3,$4:5)", "=SUM(A:A,$B:$D,3:3,$4:5)"},
      {"=1.50+1e3+\"Donn\xC3\xA9" "es\"", "=1.5+1000+\"Donn\xC3\xA9" "es\""},
      {"=Sales[@Amount]&x", "=Sales[[#This Row],[Amount]]&x"},
      {"='No Such Sheet'!A1+1", "=#REF!+1"},
      {"='It''s'!B1", "='It''s'!B1"},
      {"=(A1,B2) C1", "=(A1,B2) C1"},
      {"={1,-2;TRUE,#N/A}", "={1,-2;TRUE,#N/A}"},
      {"=-(1)%", "=-(1)%"},
      {"=IF(A1,,2)", "=IF(A1,,2)"},
      {"=(LAMBDA(x,x))(A1:B2)", "=(LAMBDA(x,x))(A1:B2)"},
      {"=Sheet2!A1:A2:B3", "=Sheet2!A1:A2:B3"},
      // Whole rows and columns of another sheet keep it; of the own sheet they need none.
      {"=VLOOKUP($A2,Sheet2!$A:$D,4,FALSE)", "=VLOOKUP($A2,Sheet2!$A:$D,4,FALSE)"},
      {"=SUM(Sheet2!A:A,'It''s'!3:3,Sheet2!$1:5)", "=SUM(Sheet2!A:A,'It''s'!3:3,Sheet2!$1:5)"},
      {"=SUM(S!B:B,s!2:2)", "=SUM(B:B,2:2)"},
      // A sheet-level name keeps its sheet.
      {"=Sheet2!MyName+1", "=Sheet2!MyName+1"},
      {"='It''s'!Rate*sheet2!Rate", "='It''s'!Rate*Sheet2!Rate"},
      {"='No Such Sheet'!Rate", "=#REF!"},
      // The formula's own text that reads like a placeholder stays text.
      {"=A1&\"{0}\"", "=A1&\"{0}\""},
      {"={1}", "={1}"},
      {"=SUM(1,IF(A1,{1},TODAY()))", "=SUM(1,IF(A1,{1},TODAY()))"},
      {"=B2&\"{{0}{00}}{x}{}{{\"&{7;8}", "=B2&\"{{0}{00}}{x}{}{{\"&{7;8}"},
  };
  for (const auto& c : cases) {
    Workbook book;
    EXPECT_EQ(format_ref_a1(stored(book, c.text), book, false), c.rendered) << c.text;
  }
  Workbook book;
  const IdentityFormula missing = stored(book, "='No Such Sheet'!A1");
  EXPECT_EQ(missing.template_text, "#REF!");
  EXPECT_TRUE(missing.refs.empty());
}

TEST(IdentityTemplate, RowAndColumnEntries) {
  Workbook book;
  const IdentityFormula formula = stored(book, "=SUM(C:C,A:B,$5:$5,1:3)");
  EXPECT_EQ(formula.refs[0], IdentityFormulaRef(identity_ref::FullCol{5002, false}));
  EXPECT_EQ(formula.refs[1], IdentityFormulaRef(identity_ref::ColRange{5000, 5001, false, false}));
  EXPECT_EQ(formula.refs[2], IdentityFormulaRef(identity_ref::FullRow{1004, true}));
  EXPECT_EQ(formula.refs[3], IdentityFormulaRef(identity_ref::RowRange{1000, 1002, false, false}));
  const IdentityFormula other = stored(book, "=SUM(Sheet2!C:C,S!A:B,Sheet2!$5:$5)");
  EXPECT_EQ(other.refs[0], IdentityFormulaRef(identity_ref::FullCol{5002, false, sheet2}));
  EXPECT_EQ(other.refs[1], IdentityFormulaRef(identity_ref::ColRange{5000, 5001, false, false}));
  EXPECT_EQ(other.refs[2], IdentityFormulaRef(identity_ref::FullRow{1004, true, sheet2}));
}

TEST(IdentityTemplate, SheetsOfRowsColumnsAndNamesFollowPrefixingAndRemoval) {
  Workbook book;
  const IdentityFormula formula = stored(book, "=SUM(Sheet2!A:A,B:B,Sheet2!2:3)+Sheet2!MyName");
  EXPECT_EQ(formula.template_text, "SUM({0},{1},{2})+Sheet2!MyName");
  EXPECT_EQ(format_ref_a1(formula, book, true), "=SUM(Sheet2!A:A,B:B,Sheet2!2:3)+Sheet2!MyName");
  book.names.erase(sheet2);
  EXPECT_EQ(format_ref_a1(formula, book, false), "=SUM(#REF!,B:B,#REF!)+Sheet2!MyName");
}

TEST(IdentityTemplate, EarlierTemplatesReadAsBeforeAndDoubledBracesAreText) {
  Workbook book;
  IdentityFormula formula = stored(book, "=A1");
  const struct {
    const char* template_text;
    const char* rendered;
  } cases[] = {
      {"\"{{x}}\"&{0}", "=\"{{x}}\"&A1"},
      {"{0}&\"{{\"", "=A1&\"{{\""},
      {"{{0}", "={0}"},
      {"{{{0}", "={{0}"},
      {"{{99999999999999999999999}", "={{99999999999999999999999}"},
  };
  for (const auto& c : cases) {
    formula.template_text = c.template_text;
    EXPECT_EQ(format_ref_a1(formula, book, false), c.rendered) << c.template_text;
  }
}

TEST(IdentityTemplate, UnplaceableReferencesRenderAsRefErrors) {
  Workbook book;
  IdentityFormula formula = stored(book, "=A1");
  formula.template_text = "{0}+{7}";
  EXPECT_EQ(format_ref_a1(formula, book, false), "=A1+#REF!");
  formula.template_text = "{x}{}{99999999999999999999999}";
  EXPECT_EQ(format_ref_a1(formula, book, false), "={x}{}{99999999999999999999999}");
  formula.template_text = "{0}";
  book.cells.clear();
  EXPECT_EQ(format_ref_a1(formula, book, false), "=#REF!");
  formula.refs = {identity_ref::FullRow{7, false}, identity_ref::ColRange{1, 5000, false, false}};
  formula.template_text = "{0}&{1}";
  EXPECT_EQ(format_ref_a1(formula, book, false), "=#REF!&#REF!");
  formula.refs = {identity_ref::Cell{CellId(1), false, false}};
  book.cells[CellId(1)] = CellAddress{SheetId(99), 0, 0};
  formula.template_text = "{0}";
  EXPECT_EQ(format_ref_a1(formula, book, false), "=A1");
}

TEST(IdentityTemplate, FailuresStopTheWriting) {
  Workbook book;
  book.column_limit = 2;
  auto columns = parse_formula_normalized("=SUM(A:C)", book, home);
  ASSERT_FALSE(columns);
  EXPECT_EQ(formula_parse_error_text(columns.error().error), "column 2 exceeds maximum (16384)");
  EXPECT_EQ(columns.error().span, (Span{0, 0}));

  RangeRef resolved{Resolved{CellId(1)}, Resolved{CellId(2)}, {}, {}, RangeType::ColumnRange};
  std::string text;
  std::vector<IdentityFormulaRef> refs;
  auto written = write_identity_template(ASTNode(resolved), book, home, text, refs);
  ASSERT_FALSE(written);
  EXPECT_EQ(formula_parse_error_text(written.error().error), "invalid reference");

  auto unparsable = parse_formula_normalized("=SUM(", book, home);
  ASSERT_FALSE(unparsable);
  EXPECT_EQ(formula_parse_error_text(unparsable.error().error), "expected a function argument");
}

TEST(IdentityTemplate, FlagsForDynamicArrayAndVolatileCalls) {
  const struct {
    const char* text;
    bool dynamic_array;
    bool is_volatile;
  } cases[] = {{"=RAND()+NOW()", false, true},       {"=sort(A1:A3)", true, false},
               {"=RANDARRAY(2)", true, false},       {"=RANDBETWEEN(1,6)", false, true},
               {"=SUM(1,IF(A1,{1},TODAY()))", false, true}, {"=(x)(FILTER(A1:A2,1))", true, false},
               {"=SUM(A1)", false, false},           {"=-(ANCHORARRAY(A1))%", true, false}};
  for (const auto& c : cases) {
    Workbook book;
    const IdentityFormula formula = stored(book, c.text);
    EXPECT_EQ(formula.is_dynamic_array, c.dynamic_array) << c.text;
    EXPECT_EQ(formula.is_volatile, c.is_volatile) << c.text;
  }
}

}  // namespace
}  // namespace zem::parser
