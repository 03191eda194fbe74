#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/formats/stored_forms.hpp"
#include "domain-types/src/cell_format_json.hpp"
#include "domain-types/src/sheet_view_selection_json.hpp"
#include "domain-types/src/theme_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::OutlineGroup;

TEST(StoredForms, CellFormatsSelectionsAndThemesAsJsonText) {
  domain::CellFormat bold;
  bold.bold = true;
  domain::CellFormat sized;
  sized.fontSize = 10500;
  domain::CellFormat tinted;
  tinted.borders.emplace().top = domain::CellBorderSide{.colorTint = std::nan("")};
  tinted.gradientFill.emplace().gradientType = "linear";
  domain::SheetViewSelection selection{.sqref = "A1:B2"};
  domain::ThemeData bare;
  domain::ThemeData named{{{"dk1", "#000000", domain::SrgbSource{}}, {"lt1", "#FFFFFF", domain::SysClrSource{"window", "FFFFFF"}}},
                          "Calibri Light", std::nullopt, "Office"};
  const std::pair<std::string, std::string> cases[] = {
      {*json::to_json_text(bold), R"({"bold":true})"},
      {*json::to_json_text(sized), R"({"fontSize":10.5})"},
      {*json::to_json_text(tinted), R"({"gradientFill":{"gradientType":"linear","stops":[]},"borders":{"top":{"colorTint":null}}})"},
      {*json::to_json_text(selection), R"({"sqref":"A1:B2"})"},
      {*json::to_json_text(domain::SheetViewSelection{.pane = domain::SheetViewPane::TopRight}), R"({"pane":"TopRight"})"},
      {*json::to_json_text(domain::SheetViewSelection{}), "{}"},
      {*json::to_json_text(bare), R"({"colors":[],"majorFont":null,"minorFont":null})"},
      {*json::to_json_text(named),
       R"({"colors":[{"name":"dk1","color":"#000000","source":{"type":"srgb"}},)"
       R"({"name":"lt1","color":"#FFFFFF","source":{"type":"sysClr","val":"window","last_clr":"FFFFFF"}}],)"
       R"("majorFont":"Calibri Light","minorFont":null,"name":"Office"})"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(StoredForms, SelectionsAndPanesJoinTheTextBeingBuilt) {
  std::string selections = "[";
  sheet_view_selection_to_json({.sqref = "A1"}, selections);
  sheet_view_selection_to_json({.pane = domain::SheetViewPane::BottomLeft, .active_cell = "B2", .active_cell_id = 0},
                               selections);
  EXPECT_EQ(selections + "]", R"([{"sqref":"A1"},{"pane":"BottomLeft","active_cell":"B2","active_cell_id":0}])");
  std::string view = "{";
  write_pane_entry(view, "active_pane", domain::SheetViewPane::TopRight);
  write_pane_entry(view, "other", domain::SheetViewPane::TopLeft);
  EXPECT_EQ(view + "}", R"({"active_pane":"TopRight","other":"TopLeft"})");
}

TEST(StoredForms, ThemeTextGoesIntoAnExistingThemeMap) {
  auto handles = doc::create_doc_schema();
  {
    auto txn = handles.doc->write();
    theme_to_json(handles.roots.workbook, domain::ThemeData{}, txn);
    EXPECT_TRUE(txn.get(handles.roots.workbook, "theme").absent());
    const ydoc::MapRef theme = txn.insert_map(handles.roots.workbook, "theme", {{"data", "old"}});
    theme_to_json(handles.roots.workbook, domain::ThemeData{}, txn);
    EXPECT_EQ(*txn.get(theme, "data").text(), R"({"colors":[],"majorFont":null,"minorFont":null})");
  }
}

TEST(StoredForms, OutlineGroupsReplaceTheWholeList) {
  auto handles = doc::create_doc_schema();
  auto txn = handles.doc->write();
  const ydoc::MapRef grouping = txn.insert_map(handles.roots.workbook, "grouping");
  const std::vector<OutlineGroup> five(5, OutlineGroup{.id = "g", .sheetId = "s", .start = 1, .end = 3, .level = 1});
  write_outline_groups(grouping, txn, "rowGroups", five);
  const std::vector<OutlineGroup> two = {
      {.id = "group-1", .sheetId = "s", .axis = domain::OutlineAxis::column, .start = 2, .end = 4, .level = 2,
       .parentId = "group-0", .hidden = true},
      {.id = "group-0", .sheetId = "s", .start = 0, .end = 9, .level = 1, .collapsed = true}};
  write_outline_groups(grouping, txn, "rowGroups", two);
  const ydoc::MapRef rows = *txn.get(grouping, "rowGroups").map();
  ASSERT_EQ(txn.entries(rows).size(), 2u);
  const ydoc::MapRef first = *txn.get(rows, "0").map();
  EXPECT_EQ(*txn.get(first, "axis").text(), "column");
  EXPECT_EQ(txn.get(first, "end").number(), 4.0);
  EXPECT_EQ(txn.get(first, "hidden").boolean(), true);
  EXPECT_EQ(*txn.get(first, "parentId").text(), "group-0");
  const ydoc::MapRef second = *txn.get(rows, "1").map();
  EXPECT_TRUE(txn.get(second, "hidden").absent());
  EXPECT_TRUE(txn.get(second, "parentId").absent());
  EXPECT_EQ(txn.get(second, "collapsed").boolean(), true);

  const auto result = outline_group_to_result_data({}, two[0]);
  std::string text;
  json::append_json_text(text, *result.data);
  EXPECT_EQ(text, R"({"id":"group-1","sheetId":"s","axis":"column","start":2,"end":4,"level":2,"collapsed":false,)"
                  R"("parentId":"group-0","hidden":true})");
}

}  // namespace
}  // namespace zem::core::store
