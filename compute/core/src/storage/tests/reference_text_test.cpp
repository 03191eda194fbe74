#include <gtest/gtest.h>

#include "compute/core/crates/compute-parser/tests/identity_workbook.hpp"
#include "compute/core/src/storage/src/cells/reference_text.hpp"

namespace zem::core::store {
namespace {

using domain::A1CellRef;
using domain::A1RangeRef;

TEST(ReferenceText, CellAddresses) {
  struct Case {
    const char* text;
    std::optional<A1CellRef> expected;
  };
  const Case cases[] = {
      {"A1", A1CellRef{0, 0, false, false}},
      {"$b$12", A1CellRef{11, 1, true, true}},
      {"c$3", A1CellRef{2, 2, true, false}},
      {"A01", A1CellRef{0, 0, false, false}},
      {"XFD1048576", A1CellRef{1048575, 16383, false, false}},
      {"AAAA1", A1CellRef{0, 18278, false, false}},
      {"A4294967295", A1CellRef{4294967294u, 0, false, false}},
      {"A4294967296", std::nullopt},
      {"A0", std::nullopt},
      {"A", std::nullopt},
      {"1", std::nullopt},
      {"A1B", std::nullopt},
      {"A-1", std::nullopt},
      {" A1", std::nullopt},
      {"A$", std::nullopt},
      {"$1", std::nullopt},
      {"", std::nullopt},
      {"A+1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_a1_cell(c.text), c.expected) << c.text;
}

TEST(ReferenceText, RangesWithSheetPrefixes) {
  const A1CellRef a1{0, 0, false, false};
  struct Case {
    const char* text;
    std::optional<A1RangeRef> expected;
  };
  const Case cases[] = {
      {"Sheet2!B3", A1RangeRef{{2, 1}, {2, 1}, "Sheet2"}},
      {"'Q1 Plan'!A1:C5", A1RangeRef{a1, {4, 2}, "Q1 Plan"}},
      {"'It''s'!A1", A1RangeRef{a1, a1, "It''s"}},
      {"!A1", A1RangeRef{a1, a1, ""}},
      {"B5:A1", A1RangeRef{{4, 1}, a1, std::nullopt}},
      {"A1:B2:C3", std::nullopt},
      {"A1:", std::nullopt},
      {":", std::nullopt},
      {"'Sheet 1'A1", std::nullopt},
      {"A:A", std::nullopt},
      {"1:1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_sheet_range(c.text), c.expected) << c.text;
}

TEST(ReferenceText, FormulaTextsTakeIdentityFormOrReportTheParseError) {
  parser::sample::Workbook workbook;
  const cell::SheetId sheet = parser::sample::home;
  auto normalized = normalize_formula_text(workbook, sheet, "=SUM(A1:A3)");
  ASSERT_TRUE(normalized) << normalized.error();
  EXPECT_EQ(normalize_formula_text(workbook, sheet, "SUM(A1:A3)")->template_text, normalized->template_text);
  EXPECT_EQ(normalize_formula_text(workbook, sheet, "").error(), "formula is empty");
}

}  // namespace
}  // namespace zem::core::store
