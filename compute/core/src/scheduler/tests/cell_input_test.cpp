#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

TEST(CellInput, TextIsReadAsItsKind) {
  const struct {
    std::string_view input;
    CellValue value;
  } cases[] = {
      {"", CellValue()},
      {"  \t", CellValue()},
      {std::string_view("\0abc", 4), txt("")},
      {"42", num(42)},
      {"+1.5", num(1.5)},
      {".5", num(0.5)},
      {"5.", num(5)},
      {"1e3", num(1000)},
      {"-0", num(0)},
      {"1e-400", num(0)},
      {" 42", txt(" 42")},
      {"42 ", txt("42 ")},
      {"1,000", txt("1,000")},
      {"5%", txt("5%")},
      {"$5", txt("$5")},
      {"0x10", txt("0x10")},
      {".", txt(".")},
      {"-", txt("-")},
      {"nan", CellValue::error(CellErrorKind::Num)},
      {"-INF", CellValue::error(CellErrorKind::Num)},
      {"Infinity", CellValue::error(CellErrorKind::Num)},
      {"1e400", CellValue::error(CellErrorKind::Num)},
      {"infin", txt("infin")},
      {"tRuE", CellValue::boolean(true)},
      {"FALSE", CellValue::boolean(false)},
      {" TRUE", txt(" TRUE")},
      {"'7", txt("'7")},
  };
  for (const auto& c : cases) {
    CellInput got = classify_input(c.input);
    ASSERT_TRUE(std::holds_alternative<CellValue>(got)) << c.input;
    EXPECT_EQ(std::get<CellValue>(got), c.value) << c.input;
  }
  EXPECT_EQ(std::get<FormulaInput>(classify_input("  =A1+1 ")).text, "=A1+1");
  EXPECT_EQ(std::get<FormulaInput>(classify_input("=")).text, "=");
}

TEST(CellInput, AFormulaRegistersAndAValueUnregisters) {
  Workbook book;
  const CellId a1 = book.enter("A1", "  =1+1 ");
  EXPECT_TRUE(book.state.formulas.contains(a1));
  EXPECT_EQ(book.state.formula_texts.find(a1)->value, "=1+1");
  EXPECT_EQ(book.value("A1"), CellValue());
  book.enter("A1", "  ");
  EXPECT_FALSE(book.state.formulas.contains(a1));
  EXPECT_FALSE(book.state.formula_texts.contains(a1));
  const CellId a2 = book.enter("A2", "=");
  EXPECT_FALSE(book.state.formulas.contains(a2));
  EXPECT_EQ(book.value("A2"), CellValue::error(CellErrorKind::Name));
}

TEST(CellInput, EditsInsideASpilledArrayBreakIt) {
  Workbook book;
  const CellId anchor = book.enter("A1", "1");
  book.enter("A2", "2");
  book.enter("A3", "3");
  book.mirror.projections.insert_projection({anchor, kSheet1, 0, 1, 3, 1});  // B1:B3
  mirror::mirror_write_spill(book.mirror, kSheet1, 0, 1, CellValue::column({num(1), num(2), num(3)}));
  ASSERT_EQ(book.value("B2"), num(2));

  const CellId b2 = book.cell("B2");
  std::vector<CellId> broken = apply_cell_edits(book.state, book.mirror, kSheet1, b2, 1, 1, "9", false);
  EXPECT_EQ(broken, std::vector<CellId>{anchor});
  EXPECT_EQ(book.value("A1"), CellValue::error(CellErrorKind::Spill));
  EXPECT_EQ(book.value("B3"), CellValue());
  EXPECT_EQ(book.value("B2"), num(9));
  EXPECT_EQ(book.mirror.projections.find(anchor), nullptr);

  // Editing an anchor clears the rest of its own array and breaks nothing else.
  book.mirror.projections.insert_projection({anchor, kSheet1, 0, 0, 1, 3});  // A1:C1
  mirror::mirror_write_spill(book.mirror, kSheet1, 0, 0, CellValue::array({num(1), num(2), num(3)}, 3));
  EXPECT_TRUE(apply_cell_edits(book.state, book.mirror, kSheet1, anchor, 0, 0, "5", false).empty());
  EXPECT_EQ(book.value("C1"), CellValue());
  EXPECT_TRUE(apply_cell_edits(book.state, book.mirror, kSheet1, book.cell("D9"), 8, 3, "x", false).empty());
}

}  // namespace
}  // namespace zem::core::scheduler
