#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compute/api/requests/src/size_queries.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"

namespace zem::requests {
namespace {

using cell::SheetId;
using core::store::col_width_chars_to_px;
using core::store::row_height_pt_to_px;

const SheetId sheet(1);

EngineState ten_columns() {
  domain::WorkbookSnapshot snapshot;
  snapshot.sheets.push_back(domain::SheetSnapshot{std::string(doc::id_hex(1).view()), "S", 2, 10, {}});
  auto built = core::store::build_engine_from_snapshot(std::move(snapshot));
  EXPECT_TRUE(built.has_value());
  return std::move(built->state);
}

// A child map of the sheet's map, made when missing.
ydoc::MapRef sheet_child(ydoc::WriteTxn& txn, const EngineState& state, std::string_view key) {
  auto sheet_map = doc::sheet_map(txn, state.document.roots.sheets, doc::id_hex(sheet.value));
  EXPECT_TRUE(sheet_map.has_value());
  if (auto existing = txn.get(*sheet_map, key).map()) return *existing;
  return txn.insert_map(*sheet_map, key);
}

TEST(SizeQueries, CharactersToPixels) {
  const std::pair<double, double> cases[] = {{8.43, 72}, {1, 13}, {0.5, 9}, {2.5, 25}, {10, 85},
                                             {255, 2045}, {0.01, 5}, {0, 0}, {-3, 0}};
  for (auto [chars, px] : cases) EXPECT_EQ(col_width_chars_to_px(chars), px) << chars;
  EXPECT_TRUE(std::isnan(col_width_chars_to_px(NAN)));
  EXPECT_EQ(row_height_pt_to_px(15), 20.0);
  EXPECT_EQ(row_height_pt_to_px(12.75), 17.0);
}

TEST(SizeQueries, StoredWidthsHiddenColumnsAndDefaults) {
  EngineState state = ten_columns();
  const auto col_id = state.grid_indexes.at(sheet).col_id_at(2);
  ASSERT_TRUE(col_id.has_value());
  {
    auto txn = state.document.doc->write();
    txn.set(sheet_child(txn, state, "colWidths"), doc::id_hex(*col_id).view(), 10.0);
    const ydoc::MapRef hidden = sheet_child(txn, state, "hiddenCols");
    txn.set(hidden, "4", true);
    txn.set(hidden, "20000", true);
    const ydoc::MapRef rows = sheet_child(txn, state, "hiddenRows");
    txn.set(rows, "3", true);
    txn.set(rows, "1", true);
    txn.set(rows, "2", false);
    txn.set(rows, "x", true);
    auto meta = core::store::sheet_meta_map(txn, state.document.roots.sheets, sheet);
    txn.set(*meta, "defaultColWidth", 12.0);
    txn.set(*meta, "frozenRows", 2.9);
    txn.set(*meta, "frozenCols", -1.0);
  }
  EXPECT_EQ(col_width_chars(state, sheet, 2), 10.0);
  EXPECT_EQ(col_width_px(state, sheet, 2), 85.0);
  EXPECT_EQ(col_width_chars(state, sheet, 3), 8.43);
  EXPECT_EQ(col_width_chars(state, sheet, 4), 0.0);
  EXPECT_EQ(col_width_chars(state, sheet, 19999), 8.43);
  EXPECT_EQ(col_width_chars(state, sheet, 20000), 0.0);
  EXPECT_EQ(col_widths_chars(state, sheet, 2, 4), "[[2,10.0],[3,8.43],[4,0.0]]");
  EXPECT_EQ(col_widths_px(state, sheet, 2, 4), "[[2,85.0],[3,72.0],[4,0.0]]");
  EXPECT_EQ(col_widths_px(state, sheet, 5, 3), "[]");
  EXPECT_EQ(col_widths_chars(state, sheet, 16383, 4294967295u), "[[16383,8.43]]");
  EXPECT_EQ(default_col_width_chars(state, sheet), 12.0);
  EXPECT_EQ(default_col_width_px(state, sheet), 101.0);
  EXPECT_EQ(default_row_height_px(state, sheet), 20.0);
  EXPECT_EQ(hidden_rows(state, sheet), "[1,3]");
  EXPECT_EQ(hidden_columns(state, sheet), "[4,20000]");
  EXPECT_EQ(frozen_panes(state, sheet), "{\"rows\":2,\"cols\":0}");
}

TEST(SizeQueries, UnknownSheetGivesDefaults) {
  EngineState state = ten_columns();
  const SheetId unknown(99);
  EXPECT_EQ(col_width_chars(state, unknown, 0), 8.43);
  EXPECT_EQ(col_width_px(state, unknown, 0), 72.0);
  EXPECT_EQ(default_col_width_px(state, unknown), 72.0);
  EXPECT_EQ(default_row_height_px(state, unknown), 20.0);
  EXPECT_EQ(hidden_rows(state, unknown), "[]");
  EXPECT_EQ(frozen_panes(state, unknown), "{\"rows\":0,\"cols\":0}");
}

}  // namespace
}  // namespace zem::requests
