// Reads of one position or line of a sheet: sizes, hidden lines, the text a
// cell is edited as, and the cell identity bound at a position.

#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"
#include "compute/core/src/storage/src/cells/editing_reads.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"

namespace zem::core::store {
namespace {

using mirror::testing::num;
using value::CellValue;

std::string hex(doc::u128 id) { return std::string(doc::id_hex(id).view()); }

// One sheet with rows 0x10.. and columns 0x20.., whose sub-maps are the given entries.
struct SheetDoc {
  doc::DocHandles handles = doc::create_doc_schema();
  cell::SheetId sheet = mirror::testing::sheet_id(1);
  ydoc::MapRef map;
  SheetDoc(std::uint32_t rows, std::uint32_t cols) {
    auto txn = handles.doc->write();
    map = txn.insert_map(handles.roots.sheets, doc::id_hex(sheet.value));
    auto row_order = txn.insert_array(map, doc::key::row_order);
    for (std::uint32_t r = 0; r < rows; ++r) txn.push(row_order, {hex(0x10 + r)});
    auto col_order = txn.insert_array(map, doc::key::col_order);
    for (std::uint32_t c = 0; c < cols; ++c) txn.push(col_order, {hex(0x20 + c)});
  }
  void put(std::string_view child, DocEntries entries) {
    auto txn = handles.doc->write();
    txn.insert_map(map, child, std::move(entries));
  }
  std::string editing(const mirror::DocMirror& m, std::uint32_t row, std::uint32_t col) {
    return value_for_editing(m, *handles.doc, handles.roots.sheets, sheet, row, col);
  }
};

doc::GridIndex grid_of(cell::SheetId sheet, std::uint32_t rows, std::uint32_t cols) {
  std::vector<std::string> row_texts, col_texts;
  for (std::uint32_t r = 0; r < rows; ++r) row_texts.push_back(hex(0x10 + r));
  for (std::uint32_t c = 0; c < cols; ++c) col_texts.push_back(hex(0x20 + c));
  return doc::grid_index_from_order(sheet, row_texts, col_texts, nullptr);
}

TEST(LineSizes, StoredSizesDefaultsAndHiddenLines) {
  SheetDoc doc(3, 2);
  doc.put("rowHeights", {{hex(0x10), 30.0}, {hex(0x11), "40"}, {hex(0x12), 50.0}});
  doc.put("colWidths", {{hex(0x21), 12.5}});
  doc.put("hiddenRows", {{"2", true}});
  doc.put("hiddenCols", {{"0", 1.0}});
  const doc::GridIndex grid = grid_of(doc.sheet, 3, 2);
  auto& d = *doc.handles.doc;
  const ydoc::MapRef sheets = doc.handles.roots.sheets;
  EXPECT_EQ(read_row_height(d, sheets, doc.sheet, 0, &grid), 30.0);
  EXPECT_EQ(read_row_height(d, sheets, doc.sheet, 1, &grid), 15.0);  // text, not a number
  EXPECT_EQ(read_row_height(d, sheets, doc.sheet, 2, &grid), 0.0);   // hidden wins
  EXPECT_EQ(read_row_height(d, sheets, doc.sheet, 3, &grid), 15.0);  // beyond the rows
  EXPECT_EQ(read_row_height(d, sheets, doc.sheet, 0, nullptr), 15.0);
  EXPECT_EQ(read_col_width(d, sheets, doc.sheet, 0, &grid), 8.43);   // hidden only when true
  EXPECT_EQ(read_col_width(d, sheets, doc.sheet, 1, &grid), 12.5);
  EXPECT_EQ(read_col_width(d, sheets, doc.sheet, 5, &grid), 8.43);
  EXPECT_EQ(read_row_height(d, sheets, cell::SheetId(77), 0, &grid), 15.0);
}

TEST(LineSizes, LinesFoundByIdentityText) {
  GridIndexes grids;
  const cell::SheetId sheet = mirror::testing::sheet_id(1);
  grids.emplace(sheet, grid_of(sheet, 3, 2));
  struct Case {
    const char* text;
    bool is_row;
    std::optional<std::uint32_t> index;
  };
  const Case cases[] = {{"+11", true, 1}, {"11", true, 1}, {"0000000000000000000000000000000000021", false, 1},
                        {"1A", true, std::nullopt}, {"-11", true, std::nullopt}, {"xyz", true, std::nullopt},
                        {"", true, std::nullopt}, {"+", true, std::nullopt}, {"21", true, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(index_of_id_hex(grids, sheet, c.text, c.is_row), c.index) << c.text;
  EXPECT_EQ(index_of_id_hex(grids, cell::SheetId(5), "11", true), std::nullopt);
}

TEST(EditingReads, FormulaValueOrMirrorText) {
  SheetDoc doc(2, 2);
  const std::string key00 = hex(0x10) + ":" + hex(0x20);
  const std::string key01 = hex(0x10) + ":" + hex(0x21);
  const std::string key10 = hex(0x11) + ":" + hex(0x20);
  doc.put(doc::key::cell_grid, {{key00, hex(0xc1)}, {key01, hex(0xc2)}, {key10, "0000-00c3"}});
  {
    auto txn = doc.handles.doc->write();
    auto cells = txn.insert_map(doc.map, doc::key::cells);
    txn.insert_map(cells, hex(0xc1), write_cell_entry(CellValue::number(6), "SUM(A2:A3)"));
    txn.insert_map(cells, hex(0xc2), write_cell_entry(CellValue::boolean(true), std::nullopt));
  }
  mirror::DocMirror m;
  mirror::testing::load(m, mirror::testing::sheet_load(1, "Data", {{1, 5, 0, num(42)}, {2, 1, 1, num(7)}}));
  EXPECT_EQ(doc.editing(m, 0, 0), "=SUM(A2:A3)");
  EXPECT_EQ(doc.editing(m, 0, 1), "TRUE");
  EXPECT_EQ(doc.editing(m, 1, 0), "");   // grid entry in hyphenated form
  EXPECT_EQ(doc.editing(m, 1, 1), "");   // no grid entry, although the mirror holds 7
  EXPECT_EQ(doc.editing(m, 5, 0), "42");  // beyond "rowOrder": the mirror's text
  EXPECT_EQ(doc.editing(m, 6, 0), "");

  struct Stored {
    DocEntries cell;
    const char* text;
  };
  const Stored stored[] = {{{{"f", "=A1"}, {"v", 1.0}}, "=A1"}, {{{"v", 0.5}}, "0.5"}, {{{"v", "abc"}}, "abc"},
                           {{{"v", ydoc::Null{}}}, ""}, {{{"v", "#N/A"}}, "#N/A"}};
  for (const Stored& s : stored) {
    {
      auto txn = doc.handles.doc->write();
      txn.insert_map(*txn.get(doc.map, doc::key::cells).map(), hex(0xc1), s.cell);
    }
    EXPECT_EQ(doc.editing(m, 0, 0), s.text);
  }
  EngineState state;
  state.mirror = std::move(m);
  EXPECT_EQ(cell_literal_text_at(state, doc.sheet, 1, 1), "7");
  EXPECT_EQ(cell_literal_text_at(state, doc.sheet, 0, 0), "");
}

TEST(EditingReads, CellIdentitiesAreFoundOrCreatedOnce) {
  SheetDoc doc(1, 1);
  auto generator = std::make_shared<doc::IdentityGenerator>(doc::u128(0xab) << 64, 1);
  const std::string row = hex(0x10), col = hex(0x20);
  auto txn = doc.handles.doc->write();
  const auto first = get_or_create_cell_id_txn(txn, doc.map, row, col, *generator);
  EXPECT_EQ(get_or_create_cell_id_txn(txn, doc.map, row, col, *generator), first);
  EXPECT_EQ(first, cell::CellId((doc::u128(0xab) << 64) | 1));
  EXPECT_EQ(generator->draw(), (doc::u128(0xab) << 64) | 2);
  const ydoc::MapRef grid = *txn.get(doc.map, doc::key::cell_grid).map();
  EXPECT_EQ(*txn.get(*txn.get(doc.map, doc::key::cell_pos).map(), hex(first->value)).text(), row + ":" + col);
  EXPECT_EQ(cell_id_in_grid(txn, grid, row, col), first);

  txn.set(grid, row + ":" + col, "xyz");
  const auto replaced = get_or_create_cell_id_txn(txn, doc.map, row, col, *generator);
  EXPECT_NE(replaced, first);
  EXPECT_EQ(cell_id_in_grid(txn, grid, row, col), replaced);
  EXPECT_EQ(get_or_create_cell_id_txn(txn, doc.map, row + "0", col, *generator), std::nullopt);
}

}  // namespace
}  // namespace zem::core::store
