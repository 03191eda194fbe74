#include <gtest/gtest.h>

#include "compute/core/src/storage/src/engine/cell_input.hpp"
#include "compute/core/src/storage/tests/engine_fixture.hpp"

namespace zem::core::store::testing {
namespace {

using BatchWrites = EngineFixture;

TEST_F(BatchWrites, ValuesAndFormulasReachDocumentMirrorAndDependents) {
  domain::MutationResult first = put({{"A1", "2"}, {"A2", " 3 "}, {"A3", "  =A1+A2  "}, {"B1", " hello "}});
  EXPECT_EQ(value("A3"), num(5));
  EXPECT_EQ(value("B1"), txt("hello"));
  EXPECT_EQ(doc_cell("A2")->value, num(3));
  EXPECT_EQ(doc_cell("A3")->formula, "=A1+A2");
  EXPECT_EQ(doc_cell("A3")->value, CellValue());
  EXPECT_EQ(doc_cell("B1")->value, txt("hello"));
  ASSERT_NE(changed(first.recalc, "A3"), nullptr);
  EXPECT_EQ(changed(first.recalc, "A3")->value, num(5));
  EXPECT_EQ(changed(first.recalc, "A1")->oldValue, CellValue());

  domain::MutationResult second = put({{"A1", "10"}});
  EXPECT_EQ(value("A3"), num(13));
  EXPECT_EQ(changed(second.recalc, "A1")->oldValue, num(2));
  EXPECT_EQ(changed(second.recalc, "A3")->value, num(13));
  // The pending patch holds the last completed result.
  ASSERT_TRUE(state->pending_patch.has_value());
  EXPECT_EQ(state->pending_patch->changedCells, second.recalc.changedCells);
}

TEST_F(BatchWrites, DocumentAndMirrorHoldTheSameParsedValue) {
  struct Case {
    std::string_view input;
    CellValue stored;
  };
  const Case cases[] = {
      {"50%", num(0.5)}, {"TRUE", CellValue::boolean(true)}, {"-0", num(0)}, {std::string_view("\0x", 2), txt("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    put({{"C1", c.input}});
    EXPECT_EQ(doc_cell("C1")->value, c.stored);
    EXPECT_EQ(value("C1"), c.stored);
  }
}

TEST_F(BatchWrites, FormulaReadingACellWrittenLaterFollowsIt) {
  put({{"A1", "=B1*2"}});
  put({{"B1", "21"}});
  EXPECT_EQ(value("A1"), num(42));
}

TEST_F(BatchWrites, BlankInputClearsAnExistingCellAndWritesNothingElsewhere) {
  put({{"A1", "7"}, {"A2", "=A1"}});
  const std::string before = [&] {
    auto bytes = state->document.doc->read().encode_state();
    return std::string(bytes.begin(), bytes.end());
  }();
  domain::MutationResult none = put({{"D4", "   "}});
  EXPECT_TRUE(none.recalc.changedCells.empty());
  auto after = state->document.doc->read().encode_state();
  EXPECT_EQ(before, std::string(after.begin(), after.end()));

  put({{"A1", " "}});
  EXPECT_EQ(doc_cell("A1")->value, CellValue());
  EXPECT_EQ(value("A2"), num(0));
}

TEST_F(BatchWrites, CellsBeyondTheSheetsLinesExtendTheOrderArrays) {
  put({{"H12", "5"}});
  EXPECT_EQ(doc_cell("H12")->value, num(5));
  auto txn = state->document.doc->read();
  auto map = doc::sheet_map(txn, state->document.roots.sheets, id_text(kSheet1.value));
  EXPECT_EQ(txn.length(*doc::col_order_array(txn, *map)), 8u);
  EXPECT_EQ(txn.length(*doc::row_order_array(txn, *map)), 12u);
}

TEST_F(BatchWrites, SamePositionOnTwoSheetsIsNoDuplicateButTwiceOnOneIs) {
  mutation::BatchSetCellsByPosition ok;
  ok.edits = {{kSheet1, 0, 0, "1"}, {kSheet2, 0, 0, "2"}};
  applied(std::move(ok));
  EXPECT_EQ(value("A1"), num(1));
  EXPECT_EQ(value("A1", kSheet2), num(2));

  mutation::BatchSetCellsByPosition twice;
  twice.edits = {{kSheet1, 1, 1, "1"}, {kSheet1, 2, 2, "x"}, {kSheet1, 1, 1, "2"}};
  ComputeError error = failure(std::move(twice));
  EXPECT_EQ(display(error), "Invalid input: Duplicate coordinate (1, 1) in batch write");
  EXPECT_EQ(value("C3"), CellValue());
}

TEST_F(BatchWrites, WritesByIdentityKeepTheLastInputAndItsOldValue) {
  put({{"A1", "1"}});
  const cell::CellId a1 = *doc_cell_id("A1");
  mutation::BatchSetCells batch;
  batch.edits = {{kSheet1, a1, 0, 0, "2"}, {kSheet1, a1, 0, 0, "=3+4"}};
  domain::MutationResult result = applied(std::move(batch));
  EXPECT_EQ(doc_cell("A1")->formula, "=3+4");
  EXPECT_EQ(value("A1"), num(7));
  EXPECT_EQ(changed(result.recalc, "A1")->oldValue, num(2));
}

TEST_F(BatchWrites, ClearingByIdentityRemovesContentButKeepsThePosition) {
  put({{"A1", "4"}, {"B1", "=A1+1"}});
  const cell::CellId a1 = *doc_cell_id("A1");
  domain::MutationResult result = applied(mutation::BatchClearCells{{id_text(a1.value)}});
  EXPECT_EQ(value("B1"), num(1));
  EXPECT_EQ(changed(result.recalc, "B1")->value, num(1));
  EXPECT_EQ(doc_cell_id("A1"), a1);
  EXPECT_FALSE(doc_cell("A1").has_value());
  // Writing there again takes the same identity back.
  put({{"A1", "9"}});
  EXPECT_EQ(doc_cell_id("A1"), a1);
  EXPECT_EQ(value("B1"), num(10));
  EXPECT_EQ(display(failure(mutation::BatchClearCells{{"not-hex"}})), "Invalid input: Invalid cell id: not-hex");
}

TEST_F(BatchWrites, RangeClearsEmptyValuesAndChooseWhetherFormatsStay) {
  auto set_format = [&](std::string_view a1) {
    const std::string key = id_text(doc_cell_id(a1)->value);
    auto txn = state->document.doc->write("user");
    auto props = doc::sheet_sub_map(txn, state->document.roots.sheets, id_text(kSheet1.value), "properties");
    txn.set(*props, key, std::string("bold"));
  };
  auto has_format = [&](std::string_view a1) {
    const std::string key = id_text(doc_cell_id(a1)->value);
    auto txn = state->document.doc->read();
    auto props = doc::sheet_sub_map(txn, state->document.roots.sheets, id_text(kSheet1.value), "properties");
    return !txn.get(*props, key).absent();
  };
  put({{"A1", "1"}, {"A2", "2"}, {"B1", "3"}, {"B2", "4"}, {"C1", "=SUM(A1:B2)"}});
  set_format("A1");
  set_format("B1");

  domain::MutationResult kept = applied(mutation::ClearRangeContents{kSheet1, {0, 0, 1, 0}});
  EXPECT_EQ(value("C1"), num(7));
  EXPECT_EQ(doc_cell("A1")->value, CellValue());
  EXPECT_TRUE(has_format("A1"));
  EXPECT_EQ(changed(kept.recalc, "A1")->oldValue, num(1));

  applied(mutation::ClearRangeByPosition{kSheet1, {0, 1, 1, 1}});
  EXPECT_EQ(value("C1"), num(0));
  EXPECT_FALSE(has_format("B1"));
  // A whole-sheet rectangle costs what the sheet holds.
  applied(mutation::ClearRangeByPosition{kSheet1, {0, 0, 1048576, 16384}});
  EXPECT_EQ(value("C1"), CellValue());
  EXPECT_FALSE(state->recalc.formulas.contains(*doc_cell_id("C1")));
  EXPECT_EQ(doc_cell("C1")->value, CellValue());
}

TEST_F(BatchWrites, ClearReturningIdsListsTheClearedCells) {
  put({{"A1", "1"}, {"B2", "2"}, {"E5", "3"}});
  domain::MutationResult result = applied(mutation::ClearRangeReturningIds{kSheet1, {0, 0, 1, 1}});
  ASSERT_TRUE(result.data.has_value());
  const auto& list = result.data->as_array();
  EXPECT_EQ(list.size(), 2u);
  EXPECT_FALSE(doc_cell("A1").has_value());
  EXPECT_EQ(value("E5"), num(3));
  domain::MutationResult empty = applied(mutation::ClearRangeReturningIds{kSheet1, {7, 0, 8, 1}});
  EXPECT_EQ(empty.data->as_array().size(), 0u);
}

TEST_F(BatchWrites, CellInputStoresTrimmedFormulaAndReportsOldValue) {
  put({{"A1", "5"}});
  const cell::CellId b1(0xB1);
  auto first = apply_cell_input(*state, kSheet1, b1, 0, 1, "  =A1*2");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(doc_cell("B1")->formula, "=A1*2");
  EXPECT_EQ(value("B1"), num(10));
  EXPECT_EQ(first->first, std::string(2, '\0'));
  auto second = apply_cell_input(*state, kSheet1, b1, 0, 1, " 12 ");
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(changed(second->second.recalc, "B1")->oldValue, num(10));
  EXPECT_EQ(doc_cell("B1")->value, num(12));
  // A row beyond the sheet's lines is stored, not lost.
  ASSERT_TRUE(apply_cell_input(*state, kSheet1, cell::CellId(0xB2), 40, 1, "x").has_value());
  EXPECT_EQ(doc_cell("B41")->value, txt("x"));
}

TEST(CellInputClassification, ReadsFormulasValuesAndBlanks) {
  struct Case {
    std::string_view input;
    CellValue value;
    std::optional<std::string> formula;
  };
  const Case cases[] = {
      {" 42 ", num(42), std::nullopt},
      {"   ", CellValue(), std::nullopt},
      {"", CellValue(), std::nullopt},
      {"=", CellValue(), ""},
      {"  =SUM(A1:A2)", CellValue(), "SUM(A1:A2)"},
      {std::string_view("\0 =A1", 5), txt(""), std::nullopt},
  };
  for (const Case& c : cases) {
    ClassifiedInput got = classify_typed_input(c.input);
    EXPECT_EQ(got.value, c.value) << c.input;
    EXPECT_EQ(got.formula, c.formula) << c.input;
  }
}

TEST(ValueInputText, WritesValuesBackAsInput) {
  const std::pair<CellValue, std::string> cases[] = {
      {num(1), "1"},
      {num(0.5), "0.5"},
      {num(0.1), "0.1"},
      {num(1e21), "1000000000000000000000"},
      {txt("abc"), "abc"},
      {CellValue::boolean(false), "FALSE"},
      {CellValue::error(value::CellErrorKind::Na), ""},
      {CellValue(), ""},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(value_input_text(v), text);
}

}  // namespace
}  // namespace zem::core::store::testing
