#include <gtest/gtest.h>

#include <string>

#include "compute/api/requests/src/sheet_queries.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"

namespace zem::requests {
namespace {

using cell::SheetId;

std::string id_text(unsigned n) { return std::string(doc::id_hex(n).view()); }

// Three sheets whose meta maps the test then edits directly.
EngineState three_sheets() {
  domain::WorkbookSnapshot snapshot;
  for (unsigned n : {1u, 2u, 3u}) snapshot.sheets.push_back(domain::SheetSnapshot{id_text(n), "S" + id_text(n), 1, 1, {}});
  auto built = core::store::build_engine_from_snapshot(std::move(snapshot));
  EXPECT_TRUE(built.has_value());
  return std::move(built->state);
}

template <class Edit>
void edit_meta(EngineState& state, unsigned sheet, Edit&& edit) {
  auto txn = state.document.doc->write();
  auto meta = core::store::sheet_meta_map(txn, state.document.roots.sheets, SheetId(sheet));
  ASSERT_TRUE(meta.has_value());
  edit(txn, *meta);
}

TEST(SheetQueries, VisibilityFollowsTheBooleanHiddenEntryOnly) {
  EngineState state = three_sheets();
  edit_meta(state, 1, [](ydoc::WriteTxn& txn, ydoc::MapRef meta) { txn.set(meta, "hidden", true); });
  edit_meta(state, 2, [](ydoc::WriteTxn& txn, ydoc::MapRef meta) { txn.set(meta, "hidden", std::string("true")); });
  EXPECT_EQ(hidden_sheet_ids(state), "[\"" + id_text(1) + "\"]");
  EXPECT_EQ(visible_sheet_ids(state), "[\"" + id_text(2) + "\",\"" + id_text(3) + "\"]");
  EXPECT_EQ(count_visible_sheets(state), 2u);
  EXPECT_TRUE(is_sheet_hidden(state, SheetId(1)));
  EXPECT_FALSE(is_sheet_hidden(state, SheetId(2)));
  EXPECT_EQ(first_sheet_id(state), "\"" + id_text(1) + "\"");
}

TEST(SheetQueries, OrderEntriesAreReadAsIdentitiesAndRewritten) {
  EngineState state = three_sheets();
  {
    auto txn = state.document.doc->write();
    auto order = doc::sheet_order_array(txn, state.document.roots.workbook);
    ASSERT_TRUE(order.has_value());
    ASSERT_TRUE(txn.remove(*order, 0, txn.length(*order)).has_value());
    txn.insert(*order, 0, {ydoc::Any(std::string("xyz")), ydoc::Any(std::string("+2")), ydoc::Any(std::string("3"))});
  }
  EXPECT_EQ(all_sheet_ids(state), "[\"" + id_text(2) + "\",\"" + id_text(3) + "\"]");
  EXPECT_EQ(first_sheet_id(state), "null");
  EXPECT_EQ(sheet_index(state, SheetId(2)), "0");
  EXPECT_EQ(sheet_index(state, SheetId(1)), "null");
}

TEST(SheetQueries, MetaViewAndScrollEntries) {
  EngineState state = three_sheets();
  edit_meta(state, 3, [](ydoc::WriteTxn& txn, ydoc::MapRef meta) {
    txn.set(meta, "tabColor", std::string("#FF0000"));
    txn.set(meta, "frozenRows", 2.0);
    txn.set(meta, "zoomScale", 120.7);
    txn.set(meta, "showZeroValues", false);
    txn.set(meta, "scrollTopRow", 40.0);
    txn.set(meta, "scrollLeftCol", -3.0);
  });
  EXPECT_EQ(sheet_meta(state, SheetId(3)),
            "{\"id\":\"" + id_text(3) + "\",\"name\":\"S" + id_text(3) +
                "\",\"defaultRowHeight\":15.0,\"defaultColWidth\":8.43,\"frozenRows\":2,\"frozenCols\":0,"
                "\"tabColor\":\"#FF0000\",\"hidden\":false}");
  EXPECT_EQ(tab_color(state, SheetId(3)), "\"#FF0000\"");
  EXPECT_EQ(view_options(state, SheetId(3)),
            "{\"showGridlines\":true,\"showRowHeaders\":true,\"showColumnHeaders\":true,\"rightToLeft\":false,"
            "\"showFormulas\":false,\"showZeros\":false,\"zoomScale\":120}");
  EXPECT_EQ(scroll_position(state, SheetId(3)), "{\"topRow\":40,\"leftCol\":0}");
  edit_meta(state, 3, [](ydoc::WriteTxn& txn, ydoc::MapRef meta) { txn.remove(meta, "name"); });
  EXPECT_EQ(sheet_name(state, SheetId(3)), "null");
  EXPECT_NE(sheet_meta(state, SheetId(3)).find("\"name\":\"\""), std::string::npos);
}

}  // namespace
}  // namespace zem::requests
