// The stores exchanged with the Yjs package: formats, properties, names and
// sheet settings written here read the same in Yjs and back; the same
// workbook written by Yjs reads as ours does; edits of a Yjs replica reach
// the change record exactly.

#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/observe.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/floating/floating_object_reader.hpp"
#include "compute/core/src/storage/src/formats/cell_properties.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/formats/style_palette.hpp"
#include "compute/core/src/storage/src/hydration/hydrate_sheet.hpp"
#include "compute/core/src/storage/src/hydration/imported_style.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "compute/core/src/storage/src/names/defined_names_store.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/print_layout_store.hpp"
#include "compute/core/src/storage/src/sheet/view_store.hpp"
#include "compute/core/src/storage/src/storage.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"
#include "compute/core/src/storage/tests/node_oracle.hpp"
#include "domain-types/src/cell_format_doc_map.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using value::CellValue;

const cell::SheetId plan(0xa1);
const cell::SheetId other(0xb2);

std::string id(doc::u128 value) { return id_text(value); }

// What the Yjs "write" case holds, written by this code.
doc::DocHandles our_workbook() {
  doc::DocHandles handles = doc::create_doc_schema();
  domain::SheetSnapshot first{id(0xa1), "Plan", 2, 2, {}};
  first.cells.push_back(cell_data(0xc1, 0, 0, CellValue::number(3)));
  first.cells.push_back(cell_data(0xc2, 1, 1, CellValue::text("t")));
  EXPECT_TRUE(write_snapshot_to_doc(handles, std::vector{first, domain::SheetSnapshot{id(0xb2), "Other", 1, 1, {}}}));
  auto& doc = *handles.doc;
  {
    auto txn = doc.write();
    txn.insert_map(handles.roots.workbook, style_palette_key, {{"0", R"({"bold":true,"fontSize":10.5})"}});
    const ydoc::MapRef sheet = *doc::sheet_map(txn, handles.roots.sheets, id(0xa1));
    txn.set(*txn.get(sheet, "properties").map(), id(0xc1), R"({"s":0,"cm":true})");
    domain::CellFormat background;
    background.backgroundColor = "#FFFF00";
    domain::DocEntries row_format = domain::cell_format_to_doc_map(background);
    row_format.emplace_back("xi", 3.0);
    txn.insert_map(*txn.get(sheet, "rowFormats").map(), id(0x101), row_format);
    const ydoc::MapRef meta = *sheet_meta_map(txn, handles.roots.sheets, plan);
    txn.set(meta, "frozenRows", 2.0);
    txn.set(meta, "tabColor", "#00FF00");
    txn.set(meta, "zoomScale", 120.0);
    const ydoc::MapRef names = *txn.get(handles.roots.workbook, named_ranges_key).map();
    txn.set(names, "TOTAL:" + id(0xa1),
            R"j({"id":"n2","name":"Total","refersTo":"=SUM(A:A)","scope":")j" + id(0xa1) + R"j("})j");
  }
  CellProperties typed;
  typed.format.emplace();
  typed.format->italic = true;
  typed.format->fontSize = 12000;
  typed.format->borders.emplace().top = domain::CellBorderSide{.style = "thin"};
  typed.provenance = "feed";
  write_cell_properties(doc, handles.roots, plan, id(0xc2), typed);
  write_print_area(doc, handles.roots.sheets, plan, domain::PrintRange{0, 0, 9, 3});
  write_defined_name(doc, handles.roots.workbook,
                     domain::DefinedName{.id = "n1", .name = "Sales", .refersTo = "=Plan!$A$1", .order = 1});
  return handles;
}

// Everything the stores read of a workbook, in one comparable record.
struct StoreView {
  std::vector<std::pair<std::string, CellProperties>> properties;
  std::optional<CellFormat> row_format;
  std::optional<domain::SheetMeta> meta;
  std::optional<domain::PrintRange> print_area;
  domain::ViewOptions view;
  std::vector<domain::DefinedName> names;
  std::vector<std::string> sheet_names;
  friend bool operator==(const StoreView&, const StoreView&) = default;
};

StoreView view_of(const doc::DocHandles& handles) {
  const auto& doc = *handles.doc;
  StoreView view{read_all_cell_properties(doc, handles.roots, plan), std::nullopt, read_sheet_meta(doc, handles.roots.sheets, plan),
                 read_print_area(doc, handles.roots.sheets, plan), read_view_options(doc, handles.roots.sheets, plan),
                 read_defined_names(doc, handles.roots.workbook), {}};
  std::sort(view.properties.begin(), view.properties.end(), [](auto& a, auto& b) { return a.first < b.first; });
  const auto txn = doc.read();
  auto row_formats = doc::sheet_sub_map(txn, handles.roots.sheets, id(0xa1), "rowFormats");
  view.row_format = decode_compact_format(txn, *txn.get(*row_formats, id(0x101)).map());
  for (cell::SheetId sheet : read_sheet_order_in(txn, handles.roots.workbook))
    view.sheet_names.push_back(read_map_string(txn, *sheet_meta_map(txn, handles.roots.sheets, sheet), "name").value_or(""));
  return view;
}

TEST(StoreInterop, YjsReadsTheStoresThisCodeWrites) {
  const doc::DocHandles handles = our_workbook();
  const auto lines = run_node_oracle("store_oracle.js", "read " + state_hex(*handles.doc));
  const auto has = [&](const std::string& line) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  };
  has("palette 0 \"{\\\"bold\\\":true,\\\"fontSize\\\":10.5}\"");
  has("name SALES {\"comment\":null,\"id\":\"n1\",\"name\":\"Sales\",\"order\":1,\"refersTo\":\"=Plan!$A$1\",\"scope\":null,"
      "\"visible\":true}");
  has("prop " + id(0xc2) + " {\"bd\":\"{\\\"top\\\":{\\\"style\\\":\\\"thin\\\"}}\",\"fs\":12000,\"it\":true,\"pv\":\"feed\"}");
  has("rowFormat " + id(0x101) + " {\"bg\":\"#FFFF00\",\"xi\":3}");
  has("meta printArea \"{\\\"startRow\\\":0,\\\"startCol\\\":0,\\\"endRow\\\":9,\\\"endCol\\\":3}\"");
  has("order " + id(0xa1) + "," + id(0xb2));
}

TEST(StoreInterop, YjsReadsAHydratedSheet) {
  std::vector<domain::ImportedCellStyle> styles(3);
  styles[2].font = domain::ImportedCellStyle::Font{.bold = true};
  domain::ImportedSheet sheet{.name = "Imported", .rowCount = 1, .colCount = 1, .originalSheetId = 4};
  sheet.cells.push_back({.row = 0, .col = 0, .value = CellValue::number(1), .style = 2});
  sheet.rowStyles.push_back({.position = 0, .style = 2});
  doc::DocHandles handles = doc::create_doc_schema();
  doc::IdentityGenerator generator(0, 1);
  {
    auto txn = handles.doc->write();
    hydrate_sheet(txn, handles.roots.sheets, *doc::sheet_order_array(txn, handles.roots.workbook), sheet, styles,
                  generator);
  }
  // Identities: sheet 1, row 2, column 3, cell 4.
  const auto lines = run_node_oracle("store_oracle.js", "read " + state_hex(*handles.doc));
  for (const std::string& line : std::vector<std::string>{"meta name \"Imported\"", "meta originalSheetId 4", "meta rows 1",
                                   "prop " + id(4) + " \"{\\\"s\\\":2}\"", "rowFormat " + id(2) + " {\"bo\":true,\"xi\":2}"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// What the engine reads of a hydrated sheet: meta, sizes, cells, properties, row formats.
struct SheetView {
  std::optional<domain::SheetMeta> meta;
  std::vector<double> heights;
  std::optional<CellEntry> first;
  std::optional<CellEntry> second;
  std::vector<std::pair<std::string, CellProperties>> properties;
  std::optional<CellFormat> row_format;
  friend bool operator==(const SheetView&, const SheetView&) = default;
};

SheetView hydrated_view(const doc::DocHandles& handles) {
  const cell::SheetId sheet(1);
  const auto& doc = *handles.doc;
  SheetView view;
  view.meta = read_sheet_meta(doc, handles.roots.sheets, sheet);
  const auto txn = doc.read();
  const ydoc::MapRef map = *doc::sheet_map(txn, handles.roots.sheets, id(1));
  const doc::GridIndex grid = doc::grid_index_from_order(sheet, doc::read_string_array(txn, *doc::row_order_array(txn, map)),
                                                         doc::read_string_array(txn, *doc::col_order_array(txn, map)), nullptr);
  for (std::uint32_t row = 0; row < 3; ++row) view.heights.push_back(read_row_height(doc, handles.roots.sheets, sheet, row, &grid));
  view.first = read_cell_entry(doc, handles.roots, sheet, cell::CellId(5));
  view.second = read_cell_entry(doc, handles.roots, sheet, cell::CellId(6));
  view.properties = read_all_cell_properties(doc, handles.roots, sheet);
  view.row_format = decode_compact_format(txn, *txn.get(*txn.get(map, "rowFormats").map(), id(3)).map());
  return view;
}

TEST(StoreInterop, ASheetHydratedHereAndOneWrittenByYjsReadAlike) {
  std::vector<domain::ImportedCellStyle> styles(3);
  styles[2].font = domain::ImportedCellStyle::Font{.bold = true};
  domain::ImportedSheet sheet{.name = "Imported", .rowCount = 2, .colCount = 1};
  sheet.cells = {{.row = 0, .col = 0, .value = CellValue::number(1), .style = 2},
                 {.row = 1, .col = 0, .value = CellValue::null(), .formula = "SUM(A1)"}};
  sheet.rows = {{.row = 0, .height = 30.0}, {.row = 1, .height = 15.0, .hidden = true}};
  sheet.rowStyles = {{.position = 1, .style = 2}};
  doc::DocHandles ours = doc::create_doc_schema();
  {
    doc::IdentityGenerator generator(0, 1);
    auto txn = ours.doc->write();
    std::vector<CellFormat> palette;
    for (const auto& style : styles) palette.push_back(imported_style_to_cell_format(style));
    write_style_palette(txn, ours.roots.workbook, palette, PaletteWrite::replace);
    hydrate_sheet(txn, ours.roots.sheets, *doc::sheet_order_array(txn, ours.roots.workbook), sheet, styles, generator);
  }
  doc::DocHandles theirs{std::make_unique<ydoc::Doc>(), {}};
  theirs.roots = doc::fetch_doc_roots(*theirs.doc);
  apply_update(*theirs.doc, value_after(run_node_oracle("store_oracle.js", "hydrated"), "state"));

  const SheetView expected = hydrated_view(ours);
  EXPECT_EQ(hydrated_view(theirs), expected);
  EXPECT_EQ(expected.heights, (std::vector{30.0, 0.0, 15.0}));
  ASSERT_EQ(expected.properties.size(), 1u);
  EXPECT_EQ(expected.properties[0].second.format->bold, true);
  EXPECT_EQ(expected.second->formula, "=SUM(A1)");
}

TEST(StoreInterop, AWorkbookWrittenByYjsReadsAsOursDoes) {
  const doc::DocHandles ours = our_workbook();
  // A bare document: entries of a schema of its own would race the replica's.
  doc::DocHandles theirs{std::make_unique<ydoc::Doc>(), {}};
  theirs.roots = doc::fetch_doc_roots(*theirs.doc);
  apply_update(*theirs.doc, value_after(run_node_oracle("store_oracle.js", "write"), "state"));
  const StoreView expected = view_of(ours);
  EXPECT_EQ(view_of(theirs), expected);
  ASSERT_EQ(expected.properties.size(), 2u);
  EXPECT_EQ(expected.properties[0].second.format->fontSize, 10500u);  // through the palette
  EXPECT_EQ(expected.names.size(), 2u);
  EXPECT_EQ(expected.sheet_names, (std::vector<std::string>{"Plan", "Other"}));
}

TEST(StoreInterop, DrawingObjectsWrittenByYjsReadAsTheirRecords) {
  doc::DocHandles theirs{std::make_unique<ydoc::Doc>(), {}};
  theirs.roots = doc::fetch_doc_roots(*theirs.doc);
  apply_update(*theirs.doc, value_after(run_node_oracle("store_oracle.js", "floating"), "state"));
  const auto txn = theirs.doc->read();
  const auto objects = sheet_child_map_by_hex(txn, theirs.roots.sheets, id(0xa1), "floatingObjects");
  ASSERT_TRUE(objects);
  EXPECT_TRUE(sheet_child_map_by_hex(txn, theirs.roots.sheets, id(0xa1), "floatingObjectGroups"));
  const auto read = [&](std::string_view key) { return read_floating_object(txn, *txn.get(*objects, key).map()); };

  const auto chart = read("c1");
  ASSERT_TRUE(chart);
  domain::FloatingObjectCommon common;
  common.id = "c1";
  common.sheetId = id(0xa1);
  common.anchor.anchorRow = 3;
  common.anchor.anchorCol = 2;
  common.anchor.anchorMode = domain::AnchorMode::twoCell;
  common.anchor.endRow = 12;
  common.anchor.extentCx = std::int64_t(1) << 40;
  common.width = 480.5;
  common.height = 0.1;
  common.zIndex = 7;
  common.visible = false;
  common.name = "Sales";
  common.createdAt = 1700000000000;  // a 64-bit integer entry, such as anchorColOffset, counts as absent
  EXPECT_EQ(chart->common, common);
  domain::ChartData data;
  data.chartType = {domain::ChartKind::line, {}};
  data.subType = domain::ChartSubType{domain::ChartSubTypeKind::smoothMarkers, {}};
  data.gapWidth = 150;
  data.colorScheme = 3;
  data.legend = *json::parse_json_value(R"({"position":"right"})");
  data.colors = domain::StringList{"#ff0000"};
  data.showLines = true;
  EXPECT_EQ(std::get<domain::ChartData>(chart->data), data);

  const auto drawing = read("d1");
  ASSERT_TRUE(drawing);
  const auto& ink = std::get<domain::DrawingData>(drawing->data);
  EXPECT_EQ(ink.strokes.size(), 2u);
  EXPECT_EQ(ink.strokes.begin()->first, "s1");
  EXPECT_EQ(*ink.toolState.find("activeTool"), json::JsonValue("marker"));

  const auto box = read("t1");
  ASSERT_TRUE(box);
  const auto& text = std::get<domain::TextboxData>(box->data).text;
  ASSERT_TRUE(text && text->format);
  EXPECT_EQ(text->content, "Note");
  EXPECT_EQ(text->verticalAlign, domain::TextVerticalAlign::bottom);
  EXPECT_EQ(text->format->italic, true);
}

// Within one list, the changes of one map in one transaction come in the map's own order.
doc::DocChanges in_key_order(doc::DocChanges changes) {
  std::sort(changes.defined_names.begin(), changes.defined_names.end(), [](auto& a, auto& b) { return a.key < b.key; });
  std::sort(changes.cells.begin(), changes.cells.end(),
            [](auto& a, auto& b) { return std::pair(a.removed, a.cell) < std::pair(b.removed, b.cell); });
  return changes;
}

TEST(StoreInterop, EditsOfAYjsReplicaReachTheChangeRecord) {
  const cell::SheetId third(0xc3);
  doc::DocChanges cells;
  cells.cells = {{plan, cell::CellId(0xc1), CellValue::number(3), false},
                 {plan, cell::CellId(0xc9), std::nullopt, false},
                 // a removed map reads empty by the time the observer sees it
                 {plan, cell::CellId(0xc2), std::nullopt, true}};
  doc::DocChanges formats;
  formats.properties = {{plan, cell::CellId(0xc1), false}, {plan, cell::CellId(0xc2), true}};
  formats.row_formats = {{plan, id(0x101), true}};
  formats.col_formats = {{plan, id(0x201), false}};
  doc::DocChanges names;
  names.defined_names = {{cell::SheetId(0), "NEW", false}, {cell::SheetId(0), "SALES", true}};
  doc::DocChanges sheets;
  sheets.sheets_changed = {third};
  sheets.sheets_removed = {other};
  sheets.meta = {{plan, "name", false}};
  sheets.order_changes = {plan};
  const std::pair<const char*, doc::DocChanges> scripts[] = {
      {"cells", cells}, {"formats", formats}, {"names", names}, {"sheets", sheets}};

  for (const auto& [script, expected] : scripts) {
    doc::DocHandles handles = our_workbook();
    doc::ObserverContext context{std::make_shared<doc::DocChangeLog>(), std::make_shared<doc::ObserverMute>(0)};
    doc::DocObservers observers = doc::register_doc_observers(*handles.doc, handles.roots, context);
    const auto lines = run_node_oracle("store_oracle.js", "edit " + state_hex(*handles.doc) + " " + script);
    apply_update(*handles.doc, value_after(lines, "update"));
    EXPECT_EQ(in_key_order(doc::take_doc_changes(*context.log)), in_key_order(expected)) << script;
    EXPECT_TRUE(doc::take_doc_changes(*context.log).empty()) << script;
  }
}

}  // namespace
}  // namespace zem::core::store
