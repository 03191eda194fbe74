// The document schema exchanged with the Yjs package: what this code writes,
// Yjs reads with the same maps and keys, and what Yjs writes, this code reads.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/observe.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/infra/grid_helpers.hpp"
#include "compute/core/src/storage/src/storage.hpp"
#include "compute/core/src/storage/tests/node_oracle.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"

namespace zem::core::store {
namespace {

using value::CellValue;
namespace ref = parser::identity_ref;

std::vector<std::string> run_yjs(const std::string& args) { return run_node_oracle("schema_oracle.js", args); }

std::string id(doc::u128 value) { return id_text(value); }

std::string js_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

const parser::IdentityFormula doubled{"{0}*2", {ref::Cell{cell::CellId(0xc1)}}, false, true};

// Two sheets: Alpha 2 x 2 with a number, a formula with its identity form and
// a boolean; Beta 1 x 1 with an error and a cell outside its size.
std::vector<domain::SheetSnapshot> two_sheets() {
  domain::SheetSnapshot alpha{id(0xa1), "Alpha", 2, 2, {}};
  alpha.cells.push_back(cell_data(0xc1, 0, 0, CellValue::number(1.5)));
  alpha.cells.push_back(cell_data(0xc2, 1, 1, CellValue::text("hi")));
  alpha.cells.back().formula = "A1*2";
  alpha.cells.back().identityFormula = doubled;
  alpha.cells.push_back(cell_data(0xc3, 0, 1, CellValue::boolean(true)));
  domain::SheetSnapshot beta{id(0xb2), "Beta", 1, 1, {}};
  beta.cells.push_back(cell_data(0xc4, 0, 0, CellValue::error(value::CellErrorKind::Na)));
  beta.cells.push_back(cell_data(0xc5, 5, 5, CellValue::null()));
  return {alpha, beta};
}

doc::DocHandles written_document() {
  doc::DocHandles handles = doc::create_doc_schema();
  EXPECT_TRUE(write_snapshot_to_doc(handles, two_sheets()).has_value());
  return handles;
}

std::string sorted_keys(std::vector<std::string_view> keys) {
  std::sort(keys.begin(), keys.end());
  std::string out;
  for (auto k : keys) out += (out.empty() ? "" : ",") + std::string(k);
  return out;
}

TEST(YjsSchema, YjsReadsTheDocumentThisCodeWrites) {
  doc::DocHandles handles = written_document();
  const auto lines = run_yjs("read " + to_hex(handles.doc->read().encode_state()));

  std::vector<std::string_view> workbook(doc::workbook_map_keys.begin(), doc::workbook_map_keys.end());
  workbook.push_back("sheetOrder");
  std::sort(workbook.begin(), workbook.end());
  std::string workbook_line = "workbook";
  for (auto k : workbook) workbook_line += fmt::format(" {}={}", k, k == "sheetOrder" ? "Array" : "Map");
  std::vector<std::string_view> sheet_keys(doc::sheet_feature_map_keys.begin(), doc::sheet_feature_map_keys.end());
  for (auto k : {"meta", "rowOrder", "colOrder", "cellGrid", "cellPos", "cells"}) sheet_keys.push_back(k);
  const std::string keys = sorted_keys(sheet_keys);
  auto pos = [](doc::u128 row, doc::u128 col) { return id(row) + ":" + id(col); };
  const std::string fr = js_string(
      fmt::format(R"([{{"Cell":{{"id":"{}","row_absolute":false,"col_absolute":false}}}}])", id(0xc1)));

  const std::vector<std::string> expected = {
      workbook_line,
      fmt::format("order {},{}", id(0xa1), id(0xb2)),
      fmt::format("sheet {} name=Alpha keys={}", id(0xa1), keys),
      fmt::format("rows {},{}", id(1), id(2)),
      fmt::format("cols {},{}", id(3), id(4)),
      fmt::format("cell {} v=1.5 f=- ft=- fr=- fda=- fv=- pos={} grid={}", id(0xc1), pos(1, 3), id(0xc1)),
      fmt::format("cell {} v=\"hi\" f=\"A1*2\" ft=\"{{0}}*2\" fr={} fda=- fv=true pos={} grid={}", id(0xc2), fr,
                  pos(2, 4), id(0xc2)),
      fmt::format("cell {} v=true f=- ft=- fr=- fda=- fv=- pos={} grid={}", id(0xc3), pos(1, 4), id(0xc3)),
      fmt::format("sheet {} name=Beta keys={}", id(0xb2), keys),
      fmt::format("rows {}", id(5)),
      fmt::format("cols {}", id(6)),
      fmt::format("cell {} v=\"#N/A\" f=- ft=- fr=- fda=- fv=- pos={} grid={}", id(0xc4), pos(5, 6), id(0xc4)),
      fmt::format("cell {} v=null f=- ft=- fr=- fda=- fv=- pos=- grid=-", id(0xc5)),
  };
  EXPECT_EQ(lines, expected);
}

// A sheet large enough that its maps index their keys, where cells i and
// i + 60 share a position (the later one takes the grid entry, deleting the
// earlier): Yjs reads every struct and deletion of it and encodes the same bytes back.
TEST(YjsSchema, YjsReencodesALargerSheetByteForByte) {
  domain::SheetSnapshot sheet{id(0xa1), "Grid", 12, 10, {}};
  for (std::uint32_t i = 0; i < 120; ++i) {
    const std::uint32_t row = i * 7 % 12, col = i % 10;
    sheet.cells.push_back(cell_data(0x1000 + i, row, col, i % 3 ? CellValue::number(i * 0.25) : CellValue::text("t")));
  }
  sheet.cells[5].formula = "A1*2";
  sheet.cells[5].identityFormula = doubled;
  doc::DocHandles handles = doc::create_doc_schema();
  ASSERT_TRUE(write_snapshot_to_doc(handles, std::vector{sheet}).has_value());
  const std::string state = to_hex(handles.doc->read().encode_state());
  EXPECT_EQ(value_after(run_yjs("reencode " + state), "state"), state);
}

TEST(YjsSchema, ThisCodeReadsTheDocumentYjsWrites) {
  ydoc::Doc doc;
  const doc::DocRoots roots = doc::fetch_doc_roots(doc);
  apply_update(doc, value_after(run_yjs("write"), "state"));

  auto txn = doc.read();
  const std::vector<std::string> order = doc::read_string_array(txn, *doc::sheet_order_array(txn, roots.workbook));
  ASSERT_EQ(order, std::vector<std::string>{id(0xa5)});
  ydoc::MapRef sheet = *doc::sheet_map(txn, roots.sheets, order[0]);
  EXPECT_EQ(*txn.get(*txn.get(sheet, "meta").map(), "name").text(), "From Yjs");
  for (std::string_view name : doc::workbook_map_keys) EXPECT_TRUE(txn.get(roots.workbook, name).map()) << name;
  doc::GridIndex index = doc::grid_index_from_order(
      cell::SheetId(0xa5), doc::read_string_array(txn, *doc::row_order_array(txn, sheet)),
      doc::read_string_array(txn, *doc::col_order_array(txn, sheet)), std::make_shared<doc::IdentityGenerator>(0, 1));
  EXPECT_EQ(index.row_count(), 3u);
  EXPECT_EQ(index.col_count(), 2u);
  ydoc::MapRef cell_pos = *txn.get(sheet, "cellPos").map();

  struct Expected {
    doc::u128 cell;
    std::optional<CellEntry> entry;
    std::optional<doc::CellPosition> position;
  };
  const Expected cells[] = {
      {0xc1, CellEntry{std::nullopt, CellValue::number(42), std::nullopt}, doc::CellPosition{0, 0}},
      {0xc2, CellEntry{"=1/0", CellValue::error(value::CellErrorKind::Div0), std::nullopt}, doc::CellPosition{2, 1}},
      {0xc3,
       CellEntry{"=A1", CellValue::text("text"),
                 parser::IdentityFormula{"{0}", {ref::Cell{cell::CellId(0xc1), false, true}}, true, false}},
       doc::CellPosition{1, 0}},
      {0xc4, CellEntry{std::nullopt, CellValue::number(0), std::nullopt}, std::nullopt},
      {0xc5, CellEntry{std::nullopt, CellValue::null(), std::nullopt}, std::nullopt},
      {0xc6, std::nullopt, std::nullopt},  // a plain value, not a cell map
  };
  for (const auto& c : cells) {
    EXPECT_EQ(read_cell_entry(doc, roots, cell::SheetId(0xa5), cell::CellId(c.cell)), c.entry) << id(c.cell);
    const ydoc::Value key = txn.get(cell_pos, id(c.cell));
    std::optional<doc::CellPosition> position;
    if (const std::string* text = key.text()) {
      auto [row, col] = *split_cell_key(*text);
      position = doc::CellPosition{*index.row_position(*doc::parse_id_hex(row)), *index.col_position(*doc::parse_id_hex(col))};
    }
    EXPECT_EQ(position, c.position) << id(c.cell);
  }
}

TEST(YjsSchema, ObserversRecordAnEditMadeByAYjsReplica) {
  doc::DocHandles handles = written_document();
  doc::ObserverContext context{std::make_shared<doc::DocChangeLog>(), std::make_shared<doc::ObserverMute>(0)};
  doc::DocObservers observers = doc::register_doc_observers(*handles.doc, handles.roots, context);
  const auto lines = run_yjs("edit " + to_hex(handles.doc->read().encode_state()));
  apply_update(*handles.doc, value_after(lines, "update"));

  doc::DocChanges expected;
  expected.sheets_changed = {cell::SheetId(0xbeef)};
  expected.cells = {{cell::SheetId(0xa1), cell::CellId(0xc2), std::nullopt, true},
                    {cell::SheetId(0xa1), cell::CellId(0xc1), CellValue::number(1.5), false}};
  EXPECT_EQ(doc::take_doc_changes(*context.log), expected);
  EXPECT_EQ(read_cell_entry(*handles.doc, handles.roots, cell::SheetId(0xa1), cell::CellId(0xc1))->value,
            CellValue::number(99));
}

}  // namespace
}  // namespace zem::core::store
