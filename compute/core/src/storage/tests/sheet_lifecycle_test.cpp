#include <gtest/gtest.h>

#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/tests/engine_fixture.hpp"

namespace zem::core::store::testing {
namespace {

using SheetLifecycle = EngineFixture;

std::vector<std::string> sheet_order_texts(const EngineState& state) {
  auto txn = state.document.doc->read();
  return doc::read_string_array(txn, *doc::sheet_order_array(txn, state.document.roots.workbook));
}

TEST_F(SheetLifecycle, CreatedSheetGetsDefaultNameLinesMapsAndCaches) {
  // With Sheet1 and Sheet3 taken the default is Sheet2.
  ASSERT_TRUE(std::holds_alternative<outcome::Applied>(run(mutation::DeleteSheet{kSheet2})));
  auto third = std::get<outcome::SheetAdded>(run(mutation::CreateSheet{"Sheet3"}));
  MutationOutcome outcome = run(mutation::CreateSheet{""});
  auto* added = std::get_if<outcome::SheetAdded>(&outcome);
  ASSERT_NE(added, nullptr);
  const cell::SheetId sheet(*doc::parse_id_hex(added->sheet_id));
  EXPECT_EQ(sheet_order_texts(*state), (std::vector<std::string>{id_text(kSheet1.value), third.sheet_id, added->sheet_id}));
  ASSERT_EQ(added->result.sheetChanges.size(), 1u);
  const domain::SheetChange& change = added->result.sheetChanges[0];
  EXPECT_EQ(change.sheetId, added->sheet_id);
  EXPECT_EQ(change.kind, domain::ChangeKind::Set);
  EXPECT_EQ(change.field, domain::SheetChangeField::sheet);
  EXPECT_EQ(change.name, "Sheet2");
  EXPECT_EQ(change.index, 2);

  auto txn = state->document.doc->read();
  auto map = *doc::sheet_map(txn, state->document.roots.sheets, added->sheet_id);
  auto rows = doc::read_string_array(txn, *doc::row_order_array(txn, map));
  auto cols = doc::read_string_array(txn, *doc::col_order_array(txn, map));
  ASSERT_EQ(rows.size(), 100u);
  ASSERT_EQ(cols.size(), 26u);
  EXPECT_EQ(rows[0], std::string(31, '0') + "1");
  EXPECT_EQ(cols[0], std::string(30, '0') + "65");
  auto meta = read_sheet_meta(*state->document.doc, state->document.roots.sheets, sheet);
  EXPECT_EQ(meta->name, "Sheet2");
  EXPECT_EQ(meta->defaultRowHeight, 15.0);
  EXPECT_EQ(meta->defaultColWidth, 8.375);
  for (std::string_view key : {"cellGrid", "cellPos", "cells", "properties", "merges", "floatingObjectGroups"})
    EXPECT_TRUE(txn.get(map, key).map().has_value()) << key;
  EXPECT_TRUE(txn.get(map, "mergeBackups").absent());

  EXPECT_EQ(state->grid_indexes.at(sheet).row_count(), 100u);
  EXPECT_EQ(state->layouts.at(sheet).rows.position_of(1), 20.0);
  EXPECT_EQ(state->layouts.at(sheet).cols.position_of(1), 72.0);
  EXPECT_TRUE(state->merges.contains(sheet));
  EXPECT_NE(state->mirror.sheet(sheet), nullptr);
}

TEST_F(SheetLifecycle, FormulasReachACreatedSheetByName) {
  auto added = std::get<outcome::SheetAdded>(run(mutation::CreateSheet{"Data"}));
  const cell::SheetId data(*doc::parse_id_hex(added.sheet_id));
  put({{"A1", "=Data!B2+1"}});
  put({{"B2", "41"}}, data);
  EXPECT_EQ(value("A1"), num(42));
}

TEST_F(SheetLifecycle, SheetNamesAreCheckedBeforeAnythingIsWritten) {
  const auto state_before = state->document.doc->read().encode_state();
  EXPECT_EQ(failure(mutation::CreateSheet{"sheet1"}).kind, ComputeError::Kind::InvalidInput);
  EXPECT_EQ(failure(mutation::CreateSheet{"a/b"}).kind, ComputeError::Kind::InvalidInput);
  EXPECT_EQ(failure(mutation::CopySheet{kSheet1, "SHEET2"}).kind, ComputeError::Kind::InvalidInput);
  EXPECT_EQ(state->document.doc->read().encode_state(), state_before);
}

TEST_F(SheetLifecycle, DeletingLeavesNoStaleValuesInFormulasThatReadTheSheet) {
  put({{"A1", "5"}, {"A2", "6"}}, kSheet2);
  put({{"A1", "=Sheet2!A1"}, {"A2", "=SUM(Sheet2!A1:A2)"}, {"A3", "=A2*2"}, {"A4", "7"}});
  ASSERT_EQ(value("A2"), num(11));

  domain::MutationResult result = applied(mutation::DeleteSheet{kSheet2});
  for (std::string_view a1 : {"A1", "A2", "A3"}) {
    SCOPED_TRACE(std::string(a1));
    EXPECT_NE(changed(result.recalc, a1), nullptr);
  }
  const CellValue ref = CellValue::error(value::CellErrorKind::Ref);
  EXPECT_EQ(value("A1"), ref);
  EXPECT_EQ(value("A2"), ref);
  EXPECT_EQ(value("A3"), ref);
  EXPECT_EQ(value("A4"), num(7));
  ASSERT_EQ(result.sheetChanges.size(), 1u);
  EXPECT_EQ(result.sheetChanges[0].kind, domain::ChangeKind::Removed);
  EXPECT_EQ(result.sheetChanges[0].name, "Sheet2");

  EXPECT_EQ(sheet_order_texts(*state), std::vector<std::string>{id_text(kSheet1.value)});
  EXPECT_EQ(state->mirror.sheet(kSheet2), nullptr);
  EXPECT_FALSE(state->grid_indexes.contains(kSheet2));
  EXPECT_FALSE(state->layouts.contains(kSheet2));
  EXPECT_FALSE(state->recalc.graph.sheets_with_ranges.contains(kSheet2));
  auto txn = state->document.doc->read();
  EXPECT_FALSE(doc::sheet_map(txn, state->document.roots.sheets, id_text(kSheet2.value)).has_value());
}

TEST_F(SheetLifecycle, TheLastSheetStays) {
  applied(mutation::DeleteSheet{kSheet2});
  ComputeError error = failure(mutation::DeleteSheet{kSheet1});
  EXPECT_EQ(display(error), "Evaluation error: Cannot delete the last sheet");
  EXPECT_EQ(sheet_order_texts(*state), std::vector<std::string>{id_text(kSheet1.value)});
}

TEST_F(SheetLifecycle, DeletingRemovesOnlyTheFirstOrderEntry) {
  {
    auto txn = state->document.doc->write("user");
    auto order = *doc::sheet_order_array(txn, state->document.roots.workbook);
    txn.push(order, {id_text(kSheet2.value)});
  }
  applied(mutation::DeleteSheet{kSheet2});
  EXPECT_EQ(sheet_order_texts(*state), (std::vector<std::string>{id_text(kSheet1.value), id_text(kSheet2.value)}));
}

TEST(SheetOrder, ReadsHexIdentitiesAndSkipsTheRest) {
  doc::DocHandles handles = doc::create_doc_schema();
  {
    auto txn = handles.doc->write();
    auto order = *doc::sheet_order_array(txn, handles.roots.workbook);
    txn.push(order, {std::string("+00ff"), std::string("00FF"), std::string("ff"), std::string("-1"),
                     std::string("0x10"), std::string(" ff"), 3.0, true, std::string("00000000") + std::string(32, 'a'),
                     std::string("1") + std::string(32, '0'), std::string("ff")});
  }
  std::vector<cell::SheetId> expected(3, cell::SheetId(0xff));
  expected.push_back(cell::SheetId(~cell::u128(0) / 15 * 10));
  expected.push_back(cell::SheetId(0xff));
  EXPECT_EQ(read_sheet_order(*handles.doc, handles.roots.workbook), expected);
}

}  // namespace
}  // namespace zem::core::store::testing
