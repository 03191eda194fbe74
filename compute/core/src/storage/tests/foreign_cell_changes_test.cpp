#include <gtest/gtest.h>

#include "compute/core/src/storage/src/engine/foreign_cell_changes.hpp"
#include "compute/core/src/storage/tests/engine_fixture.hpp"

namespace zem::core::store::testing {
namespace {

class ForeignCellChanges : public EngineFixture {
 protected:
  // What another replica does: rewrites a cell's entry in the document.
  void write_foreign(cell::CellId cell, DocEntries entries) {
    auto txn = state->document.doc->write();
    auto cells = *doc::sheet_cells_map(txn, state->document.roots.sheets, id_text(kSheet1.value));
    txn.insert_map(cells, id_text(cell.value), std::move(entries));
  }
  domain::RecalcResult apply(std::vector<doc::CellChange> changes) {
    auto result = apply_cell_changes(*state, changes);
    EXPECT_TRUE(result.has_value());
    return result ? std::move(*result) : domain::RecalcResult{};
  }
};

TEST_F(ForeignCellChanges, RereadCellsAreWrittenAndTheirDependentsRecalculated) {
  put({{"A1", "1"}, {"B1", "=A1*10"}, {"C1", "TRUE"}});
  const cell::CellId a1 = *doc_cell_id("A1");
  const cell::CellId c1 = *doc_cell_id("C1");
  write_foreign(a1, write_cell_entry(num(4), std::nullopt));
  write_foreign(c1, write_cell_entry(CellValue::boolean(false), std::nullopt));
  domain::RecalcResult result = apply({{kSheet1, a1, num(2), false}, {kSheet1, a1, num(3), false},
                                       {kSheet1, c1, std::nullopt, false}});
  EXPECT_EQ(value("A1"), num(4));
  EXPECT_EQ(value("B1"), num(40));
  EXPECT_EQ(value("C1"), CellValue::boolean(false));
  EXPECT_NE(changed(result, "B1"), nullptr);
  // The later change's previous value is kept.
  EXPECT_EQ(result.oldValues.at(id_text(kSheet1.value) + ":" + id_text(a1.value)), num(3));
}

TEST_F(ForeignCellChanges, AnErrorValueStaysInTheMirrorAndReachesDependents) {
  put({{"A1", "=1/0"}, {"B1", "=A1"}});
  const cell::CellId a1 = *doc_cell_id("A1");
  const CellValue na = CellValue::error(value::CellErrorKind::Na);
  write_foreign(a1, write_cell_entry(na, std::nullopt));
  apply({{kSheet1, a1, std::nullopt, false}});
  EXPECT_EQ(value("A1"), na);
  EXPECT_EQ(value("B1"), na);
  EXPECT_FALSE(state->recalc.formulas.contains(a1));
}

TEST_F(ForeignCellChanges, ACellWhosePositionAnotherCellTookIsDropped) {
  put({{"A1", "1"}, {"B1", "=A1+1"}});
  const cell::CellId a1 = *doc_cell_id("A1");
  {
    auto txn = state->document.doc->write();
    auto map = *doc::sheet_map(txn, state->document.roots.sheets, id_text(kSheet1.value));
    auto rows = doc::read_string_array(txn, *doc::row_order_array(txn, map));
    auto cols = doc::read_string_array(txn, *doc::col_order_array(txn, map));
    txn.set(*txn.get(map, doc::key::cell_grid).map(), rows[0] + ":" + cols[0], id_text(0x999));
  }
  write_foreign(a1, write_cell_entry(num(50), std::nullopt));
  domain::RecalcResult result = apply({{kSheet1, a1, std::nullopt, false}});
  EXPECT_EQ(value("A1"), num(1));
  EXPECT_TRUE(result.changedCells.empty());
}

TEST_F(ForeignCellChanges, ACellOnlyTheDocumentPlacesIsPlacedFromItsOrders) {
  put({{"E9", "=D8"}});
  const cell::CellId fresh(0xF00D);
  {
    auto txn = state->document.doc->write();
    auto map = *doc::sheet_map(txn, state->document.roots.sheets, id_text(kSheet1.value));
    auto rows = doc::read_string_array(txn, *doc::row_order_array(txn, map));
    auto cols = doc::read_string_array(txn, *doc::col_order_array(txn, map));
    txn.set(*txn.get(map, doc::key::cell_pos).map(), id_text(fresh.value), rows[7] + ":" + cols[3]);
  }
  write_foreign(fresh, write_cell_entry(num(8), std::nullopt));
  apply({{kSheet1, fresh, std::nullopt, false}});
  EXPECT_EQ(value("D8"), num(8));
  EXPECT_EQ(state->grid_indexes.at(kSheet1).cell_at(7, 3), fresh);
}

TEST_F(ForeignCellChanges, RemovedCellsAreClearedWithTheirFormulas) {
  put({{"A1", "6"}, {"B1", "=A1"}, {"C1", "=B1"}});
  const cell::CellId b1 = *doc_cell_id("B1");
  domain::RecalcResult result = apply({{kSheet1, b1, CellValue(), true}});
  EXPECT_EQ(value("C1"), num(0));
  EXPECT_FALSE(state->recalc.formulas.contains(b1));
  EXPECT_FALSE(state->grid_indexes.at(kSheet1).position_of(b1).has_value());
  EXPECT_EQ(result.oldValues.count(id_text(kSheet1.value) + ":" + id_text(b1.value)), 1u);
  EXPECT_EQ(apply({}), domain::RecalcResult{});
}

}  // namespace
}  // namespace zem::core::store::testing
