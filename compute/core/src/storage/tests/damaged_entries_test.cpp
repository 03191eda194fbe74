// Every reader of the stores over entries of every foreign kind: each reads
// its defaults or nothing, and none of them fails.

#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/floating/floating_object_reader.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/names/defined_names_store.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/print_layout_store.hpp"
#include "compute/core/src/storage/src/sheet/sparkline_store.hpp"
#include "compute/core/src/storage/src/sheet/view_store.hpp"

namespace zem::core::store {
namespace {

const cell::SheetId sheet(0x5);
const std::string cell_key(doc::id_hex(0x7).view());
const std::string line_key(doc::id_hex(0x9).view());  // row 0 and column 0

constexpr std::string_view kMetaKeys[] = {"name", "tabColor", "defaultRowHeight", "defaultColWidth", "frozenRows",
                                          "frozenCols", "hidden", "showGridlines", "zoomScale", "printArea",
                                          "printTitles", "rowBreaks", "colBreaks"};
constexpr std::string_view kPropertyKeys[] = {"ff", "fs", "fct", "bo", "ro", "in", "bd", "gf", "pv", "vl", "ci", "ex"};
constexpr std::string_view kNameKeys[] = {"id", "name", "refersTo", "visible", "scope", "comment", "order", "xlm"};
constexpr std::string_view kSparklineKeys[] = {"sheetId", "type", "cellRow", "axisMin", "axisEmptyCells", "groupId",
                                               "createdAt", "visLineWeight", "sparklineIds"};

constexpr std::string_view kObjectKeys[] = {"anchorRow", "anchorMode", "width", "zIndex", "visible", "name", "groupId",
                                            "chartType", "gapWidth", "legend", "colors", "series", "ooxml"};

enum class Nested { none, map, array };
struct Foreign {
  ydoc::Any plain;
  Nested nested = Nested::none;
};

const Foreign kForeign[] = {{ydoc::Null{}},         {ydoc::Undefined{}}, {ydoc::BigInt{-5}},
                            {ydoc::Bytes{"\x01"}},  {"{"},               {"[1,2]"},
                            {-1e300},               {true},              {ydoc::AnyArray{1.0}},
                            {{}, Nested::map},      {{}, Nested::array}};

void put(ydoc::WriteTxn& txn, ydoc::MapRef map, std::string_view key, const Foreign& value) {
  switch (value.nested) {
    case Nested::map: txn.insert_map(map, key); return;
    case Nested::array: txn.insert_array(map, key); return;
    case Nested::none: txn.set(map, key, value.plain);
  }
}

TEST(DamagedEntries, EveryReaderFallsBackOnForeignKinds) {
  for (const Foreign& value : kForeign) {
    auto handles = doc::create_doc_schema();
    {
      auto txn = handles.doc->write();
      const ydoc::MapRef sheet_map = txn.insert_map(handles.roots.sheets, doc::id_hex(sheet.value));
      const ydoc::MapRef meta = txn.insert_map(sheet_map, doc::key::meta);
      for (auto key : kMetaKeys) put(txn, meta, key, value);
      const ydoc::MapRef properties = txn.insert_map(sheet_map, properties_key);
      const ydoc::MapRef entry = txn.insert_map(properties, cell_key);
      for (auto key : kPropertyKeys) put(txn, entry, key, value);
      put(txn, properties, "whole", value);
      put(txn, handles.roots.workbook, style_palette_key, value);
      const ydoc::MapRef names = *txn.get(handles.roots.workbook, named_ranges_key).map();
      const ydoc::MapRef name = txn.insert_map(names, "N");
      for (auto key : kNameKeys) put(txn, name, key, value);
      put(txn, names, "WHOLE", value);
      const ydoc::MapRef sparklines = txn.insert_map(sheet_map, "sparklines");
      const ydoc::MapRef record = txn.insert_map(sparklines, "s", {{"id", "s"}});
      for (auto key : kSparklineKeys) put(txn, record, key, value);
      put(txn, sparklines, "t", value);
      for (std::string_view sizes : {"rowHeights", "colWidths"}) put(txn, txn.insert_map(sheet_map, sizes), line_key, value);
      for (std::string_view hidden : {"hiddenRows", "hiddenCols"}) {
        const ydoc::MapRef map = txn.insert_map(sheet_map, hidden);
        put(txn, map, "0", value);
        put(txn, map, "1", value);
      }
      const ydoc::MapRef objects = txn.insert_map(sheet_map, "floatingObjects");
      const ydoc::MapRef chart = txn.insert_map(objects, "c", {{"type", "chart"}, {"id", "c"}, {"sheetId", "s"}});
      for (auto key : kObjectKeys) put(txn, chart, key, value);
      const ydoc::MapRef unnamed = txn.insert_map(objects, "u", {{"type", "shape"}, {"sheetId", "s"}});
      put(txn, unnamed, "id", value);
      const ydoc::ArrayRef order = *doc::sheet_order_array(txn, handles.roots.workbook);
      if (value.nested == Nested::none) {
        txn.push(order, {value.plain});
      } else {
        txn.push_map(order);
      }
    }
    const auto& d = *handles.doc;
    const auto meta = read_sheet_meta(d, handles.roots.sheets, sheet);
    ASSERT_TRUE(meta);
    const bool number = value.nested == Nested::none && std::holds_alternative<double>(value.plain.value);
    EXPECT_EQ(meta->defaultRowHeight, number ? -1e300 : 15.0);
    EXPECT_EQ(meta->frozenRows, 0u);
    (void)read_print_area(d, handles.roots.sheets, sheet);
    (void)read_print_titles(d, handles.roots.sheets, sheet);
    (void)read_page_breaks(d, handles.roots.sheets, sheet);
    (void)read_view_options(d, handles.roots.sheets, sheet);
    (void)read_frozen_panes(d, handles.roots.sheets, sheet);
    (void)read_all_cell_properties(d, handles.roots, sheet);
    (void)read_cell_own_format(d, handles.roots, sheet, cell_key);
    (void)read_defined_names(d, handles.roots.workbook);
    EXPECT_EQ(read_sheet_sparklines(d, handles.roots.sheets, sheet).size(), 1u);
    EXPECT_TRUE(read_sheet_order_in(d.read(), handles.roots.workbook).empty());
    {
      const auto txn = d.read();
      const auto objects = sheet_child_map_by_hex(txn, handles.roots.sheets, doc::id_hex(sheet.value), "floatingObjects");
      testing::internal::CaptureStderr();
      const auto chart = read_floating_object(txn, *txn.get(*objects, "c").map());
      testing::internal::GetCapturedStderr();
      ASSERT_TRUE(chart);
      const bool text = value.nested == Nested::none && std::holds_alternative<std::string>(value.plain.value);
      EXPECT_EQ(chart->common.anchor.anchorRow, 0u);
      EXPECT_TRUE(chart->common.visible);
      const auto& data = std::get<domain::ChartData>(chart->data);
      EXPECT_EQ(data.chartType.value, text ? domain::ChartKind::custom : domain::ChartKind::bar);
      EXPECT_FALSE(data.legend || data.colors);
      EXPECT_EQ(read_floating_object(txn, *txn.get(*objects, "u").map()).has_value(), text);
    }
    // Only a boolean true hides a line; only a number is a size.
    const bool hides = value.nested == Nested::none && value.plain == ydoc::Any(true);
    const std::vector<std::string> lines{line_key, std::string(doc::id_hex(0xa).view())};
    const doc::GridIndex grid = doc::grid_index_from_order(sheet, lines, lines, nullptr);
    const std::vector<std::uint32_t> hidden = hides ? std::vector<std::uint32_t>{0, 1} : std::vector<std::uint32_t>{};
    EXPECT_EQ(read_hidden_rows(d, handles.roots.sheets, sheet), hidden);
    EXPECT_EQ(read_hidden_cols(d, handles.roots.sheets, sheet), hidden);
    EXPECT_EQ(read_row_height(d, handles.roots.sheets, sheet, 0, &grid), hides ? 0.0 : number ? -1e300 : 15.0);
    EXPECT_EQ(read_col_width(d, handles.roots.sheets, sheet, 0, &grid), hides ? 0.0 : number ? -1e300 : 8.43);
  }
}
}  // namespace
}  // namespace zem::core::store
