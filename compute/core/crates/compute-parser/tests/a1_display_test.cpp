#include <gtest/gtest.h>

#include <map>

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"

namespace zem::parser {
namespace {

const SheetId home(1);
const SheetId sheet2(2);

// A small workbook: cells get identities on demand; rows and columns are
// numbered by position plus an offset per sheet; rows can be inserted.
class Workbook : public IdentityLookup, public PositionLookup {
 public:
  std::map<SheetId, std::string> names{{home, "S"}, {sheet2, "Sheet2"}, {SheetId(3), "It's"}};
  std::map<CellId, CellAddress> cells;
  std::uint32_t inserted_rows = 0;
  std::uint32_t column_limit = 16384;

  CellId cell_identity(SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    for (const auto& [id, at] : cells) {
      if (at.sheet == sheet && at.row == row && at.col == col) return id;
    }
    const CellId id(cells.size() + 100);
    cells_mutable()[id] = CellAddress{sheet, row, col};
    return id;
  }
  std::optional<LineId> row_identity(SheetId, std::uint32_t row) const override { return LineId(row) + 1000; }
  std::optional<LineId> column_identity(SheetId, std::uint32_t col) const override {
    if (col >= column_limit) return std::nullopt;
    return LineId(col) + 5000;
  }
  std::optional<SheetId> sheet_id_by_name(std::string_view name) const override {
    for (const auto& [id, n] : names) {
      if (n == name) return id;
    }
    return std::nullopt;
  }

  std::optional<CellAddress> cell_address(CellId cell) const override {
    const auto it = cells.find(cell);
    if (it == cells.end()) return std::nullopt;
    CellAddress at = it->second;
    if (at.sheet == home) at.row += inserted_rows;
    return at;
  }
  std::optional<std::uint32_t> row_index(LineId row) const override {
    if (row < 1000 || row >= 5000) return std::nullopt;
    return std::uint32_t(row - 1000);
  }
  std::optional<std::uint32_t> column_index(LineId col) const override {
    if (col < 5000) return std::nullopt;
    return std::uint32_t(col - 5000);
  }
  std::optional<std::string> sheet_name(SheetId sheet) const override {
    const auto it = names.find(sheet);
    if (it == names.end()) return std::nullopt;
    return it->second;
  }
  SheetId current_sheet() const override { return home; }

 private:
  std::map<CellId, CellAddress>& cells_mutable() const { return const_cast<Workbook*>(this)->cells; }
};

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
