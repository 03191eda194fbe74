#include <gtest/gtest.h>

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"
#include "compute/core/src/storage/src/storage.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"

namespace zem::core::store {
namespace {

using domain::CellData;
using domain::SheetSnapshot;
using value::CellValue;
namespace ref = parser::identity_ref;

std::optional<std::string> as_read(const std::optional<std::string>& formula) {
  if (!formula) return std::nullopt;
  return formula->starts_with('=') ? *formula : "=" + *formula;
}

std::vector<std::string> strings(const ydoc::Txn& txn, ydoc::MapRef sheet, std::string_view key) {
  return doc::read_string_array(txn, *txn.get(sheet, key).array());
}

TEST(SnapshotWriting, NumbersRowsAndColumnsAcrossSheetsFromOne) {
  std::vector<SheetSnapshot> sheets = {{"{0000000A-0000-0000-0000-0000000000FF}", "First", 2, 3, {}},
                                       {id_text(0x2), "Second", 2, 3, {}}};
  doc::DocHandles handles = doc::create_doc_schema();
  ASSERT_TRUE(write_snapshot_to_doc(handles, sheets).has_value());
  auto txn = handles.doc->read();
  const std::string first = "0000000a0000000000000000000000ff";
  EXPECT_EQ(doc::read_string_array(txn, *doc::sheet_order_array(txn, handles.roots.workbook)),
            (std::vector<std::string>{first, id_text(2)}));
  ydoc::MapRef s1 = *doc::sheet_map(txn, handles.roots.sheets, first);
  ydoc::MapRef s2 = *doc::sheet_map(txn, handles.roots.sheets, id_text(2));
  EXPECT_EQ(strings(txn, s1, "rowOrder"), (std::vector<std::string>{id_text(1), id_text(2)}));
  EXPECT_EQ(strings(txn, s1, "colOrder"), (std::vector<std::string>{id_text(3), id_text(4), id_text(5)}));
  EXPECT_EQ(strings(txn, s2, "rowOrder"), (std::vector<std::string>{id_text(6), id_text(7)}));
  EXPECT_EQ(strings(txn, s2, "colOrder").back(), "0000000000000000000000000000000a");
  EXPECT_EQ(*txn.get(*txn.get(s2, "meta").map(), "name").text(), "Second");
  for (std::string_view feature : doc::sheet_feature_map_keys) {
    auto map = txn.get(s1, feature).map();
    ASSERT_TRUE(map.has_value()) << feature;
    EXPECT_TRUE(txn.entries(*map).empty()) << feature;
  }
}

TEST(SnapshotWriting, CellsAreReadBackCellByCell) {
  const parser::IdentityFormula no_refs{"1+1", {}, false, false};
  const parser::IdentityFormula with_refs{"SUM({0})", {ref::Range{cell::CellId(0xc1), cell::CellId(0xc2)}}, true, true};
  SheetSnapshot sheet{id_text(0x5), "Data", 3, 2, {}};
  sheet.cells.push_back(cell_data(0xc1, 0, 0, CellValue::number(1.5)));
  sheet.cells.push_back(cell_data(0xc2, 2, 1, CellValue::text("#ref!")));
  sheet.cells.push_back(cell_data(0xc3, 1, 0, CellValue::number(2)));
  sheet.cells.back().formula = "1+1";
  sheet.cells.back().identityFormula = no_refs;
  sheet.cells.push_back(cell_data(0xc4, 1, 1, CellValue::number(3.5)));
  sheet.cells.back().formula = "=SUM(A1:B3)";
  sheet.cells.back().identityFormula = with_refs;
  sheet.cells.push_back(cell_data(0xc5, 3, 0, CellValue::boolean(true)));  // row == rows: no position
  sheet.cells.push_back(cell_data(0xc6, 0, 2, CellValue::null()));         // col == cols: no position
  doc::DocHandles handles = doc::create_doc_schema();
  ASSERT_TRUE(write_snapshot_to_doc(handles, std::span(&sheet, 1)).has_value());

  auto txn = handles.doc->read();
  ydoc::MapRef sheet_map = *doc::sheet_map(txn, handles.roots.sheets, id_text(0x5));
  auto generator = std::make_shared<doc::IdentityGenerator>(0, 1000);
  doc::GridIndex index = doc::grid_index_from_order(cell::SheetId(0x5), strings(txn, sheet_map, "rowOrder"),
                                                    strings(txn, sheet_map, "colOrder"), generator);
  ydoc::MapRef cell_pos = *txn.get(sheet_map, "cellPos").map();
  ydoc::MapRef cell_grid = *txn.get(sheet_map, "cellGrid").map();
  EXPECT_EQ(txn.entries(cell_pos).size(), 4u);
  for (const CellData& data : sheet.cells) {
    const cell::CellId id(*doc::parse_id_hex(data.cellId));
    auto entry = read_cell_entry(*handles.doc, handles.roots, cell::SheetId(0x5), id);
    ASSERT_TRUE(entry.has_value()) << data.cellId;
    const CellValue expected_value =
        data.value == CellValue::text("#ref!") ? CellValue::error(value::CellErrorKind::Ref) : data.value;
    EXPECT_EQ(entry->value, expected_value) << data.cellId;
    EXPECT_EQ(entry->formula, as_read(data.formula)) << data.cellId;
    EXPECT_EQ(entry->identity_formula, data.identityFormula) << data.cellId;
    const ydoc::Value position = txn.get(cell_pos, data.cellId);
    const std::string* key = position.text();
    if (data.row >= sheet.rows || data.col >= sheet.cols) {
      EXPECT_EQ(key, nullptr) << data.cellId;
      continue;
    }
    ASSERT_NE(key, nullptr) << data.cellId;
    EXPECT_EQ(*txn.get(cell_grid, *key).text(), data.cellId);
    auto [row_hex, col_hex] = *split_cell_key(*key);
    EXPECT_EQ(index.row_position(*doc::parse_id_hex(row_hex)), data.row);
    EXPECT_EQ(index.col_position(*doc::parse_id_hex(col_hex)), data.col);
  }
  ydoc::MapRef cells = *doc::sheet_cells_map(txn, handles.roots.sheets, id_text(0x5));
  ydoc::MapRef plain_formula = *txn.get(cells, id_text(0xc3)).map();
  EXPECT_EQ(*txn.get(plain_formula, "f").text(), "1+1");  // stored as given
  EXPECT_EQ(*txn.get(plain_formula, "fr").text(), "[]");
  EXPECT_TRUE(txn.get(plain_formula, "fda").absent());
  EXPECT_TRUE(txn.get(plain_formula, "fv").absent());
  EXPECT_EQ(txn.get(*txn.get(cells, id_text(0xc4)).map(), "fv").boolean(), true);
}

TEST(SnapshotWriting, EmptySheetAndResetWorkbookMaps) {
  SheetSnapshot sheet{id_text(0x5), "Empty", 0, 0, {cell_data(0xc1, 0, 0, CellValue::number(1))}};
  doc::DocHandles handles = doc::create_doc_schema();
  {
    auto txn = handles.doc->write();
    txn.set(*txn.get(handles.roots.workbook, "namedRanges").map(), "X", "stale");
  }
  ASSERT_TRUE(write_snapshot_to_doc(handles, std::span(&sheet, 1)).has_value());
  auto txn = handles.doc->read();
  ydoc::MapRef sheet_map = *doc::sheet_map(txn, handles.roots.sheets, id_text(0x5));
  EXPECT_TRUE(strings(txn, sheet_map, "rowOrder").empty());
  EXPECT_TRUE(strings(txn, sheet_map, "colOrder").empty());
  EXPECT_TRUE(txn.entries(*txn.get(sheet_map, "cellGrid").map()).empty());
  EXPECT_EQ(txn.entries(*doc::sheet_cells_map(txn, handles.roots.sheets, id_text(0x5))).size(), 1u);
  for (std::string_view name : doc::workbook_map_keys)
    EXPECT_TRUE(txn.entries(*txn.get(handles.roots.workbook, name).map()).empty()) << name;
}

TEST(SnapshotWriting, KeysCellsByTheHexFormOfTheirIdInAnyUuidLayout) {
  const std::string hex = "a1b2c3d4e5f647118899aabbccddeeff";
  const std::string layouts[] = {hex, "A1B2C3D4E5F647118899AABBCCDDEEFF", "a1b2c3d4-e5f6-4711-8899-aabbccddeeff",
                                 "{A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF}"};
  for (const std::string& layout : layouts) {
    SheetSnapshot sheet{id_text(0x5), "S", 1, 1, {cell_data(0, 0, 0, CellValue::number(7))}};
    sheet.cells[0].cellId = layout;
    doc::DocHandles handles = doc::create_doc_schema();
    ASSERT_TRUE(write_snapshot_to_doc(handles, std::span(&sheet, 1)).has_value()) << layout;
    auto entry = read_cell_entry(*handles.doc, handles.roots, cell::SheetId(0x5), cell::CellId(*doc::parse_id_hex(hex)));
    ASSERT_TRUE(entry.has_value()) << layout;
    EXPECT_EQ(entry->value, CellValue::number(7)) << layout;
    auto txn = handles.doc->read();
    ydoc::MapRef sheet_map = *doc::sheet_map(txn, handles.roots.sheets, id_text(0x5));
    const ydoc::Value position = txn.get(*txn.get(sheet_map, "cellPos").map(), hex);
    ASSERT_NE(position.text(), nullptr) << layout;
    EXPECT_EQ(*txn.get(*txn.get(sheet_map, "cellGrid").map(), *position.text()).text(), hex) << layout;
  }
}

TEST(SnapshotWriting, RefusesBadIdentitiesAndOversizedSheetsKeepingWhatWasWritten) {
  CellData bad_cell = cell_data(1, 0, 0, CellValue::null());
  bad_cell.cellId = "123";
  struct Case {
    std::string name;
    SheetSnapshot bad;
    ComputeError error;
  };
  const Case cases[] = {
      {"sheet id", {"not-a-uuid", "S", 1, 1, {}}, {ComputeError::Kind::UuidParse, "invalid group count: expected 5, found 3"}},
      {"cell id", {id_text(9), "S", 1, 1, {bad_cell}},
       {ComputeError::Kind::UuidParse, "invalid length: expected length 32 for simple format, found 3"}},
      {"rows", {id_text(9), "S", 1048577, 1, {}},
       {ComputeError::Kind::InvalidInput,
        fmt::format("sheet {} declares 1048577 rows and 1 columns (at most 1048576 and 16384)", id_text(9))}},
      {"columns", {id_text(9), "S", 1, 16385, {}},
       {ComputeError::Kind::InvalidInput,
        fmt::format("sheet {} declares 1 rows and 16385 columns (at most 1048576 and 16384)", id_text(9))}},
  };
  for (const auto& c : cases) {
    std::vector<SheetSnapshot> sheets = {{id_text(0x5), "Good", 1, 1, {cell_data(0xc1, 0, 0, CellValue::number(1))}}, c.bad};
    doc::DocHandles handles = doc::create_doc_schema();
    auto written = write_snapshot_to_doc(handles, sheets);
    ASSERT_FALSE(written.has_value()) << c.name;
    EXPECT_EQ(written.error(), c.error) << c.name << ": " << display(written.error());
    EXPECT_TRUE(read_cell_entry(*handles.doc, handles.roots, cell::SheetId(0x5), cell::CellId(0xc1)).has_value())
        << c.name;
  }
}

TEST(SnapshotWriting, GeneratorStartsAfterTheLargestSnapshotIdentity) {
  std::vector<SheetSnapshot> sheets = {{id_text(3), "A", 0, 0, {cell_data(5, 0, 0, CellValue::null())}},
                                       {"not a uuid", "B", 0, 0, {cell_data(4, 0, 0, CellValue::null())}}};
  auto generator = identity_generator_for_snapshot(mirror::read_snapshot_identities(sheets));
  EXPECT_EQ(generator->draw(), 100005u);
  EXPECT_EQ(generator->draw(), 100006u);
  EXPECT_EQ(identity_generator_for_snapshot(mirror::SnapshotIdentities{})->draw(), 100000u);
}

}  // namespace
}  // namespace zem::core::store
