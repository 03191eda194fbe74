#include <gtest/gtest.h>

#include <cmath>

#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/print_layout_store.hpp"
#include "compute/core/src/storage/src/sheet/view_store.hpp"
#include "compute/core/src/storage/tests/meta_doc.hpp"
#include "domain-types/src/sheet_meta_json.hpp"
#include "domain-types/src/sheet_view_options_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::PageBreakEntry;
using domain::PrintRange;
using domain::PrintTitles;
using domain::SplitDirection;

TEST(SheetMeta, ReadsWithDefaultsForWhatIsMissingOrMistyped) {
  MetaDoc doc;
  const cell::SheetId empty = doc.add_sheet(1, {});
  EXPECT_EQ(read_sheet_meta(*doc.handles.doc, doc.handles.roots.sheets, empty),
            (domain::SheetMeta{.id = std::string(doc::id_hex(1).view())}));
  EXPECT_EQ(read_sheet_meta(*doc.handles.doc, doc.handles.roots.sheets, cell::SheetId(9)), std::nullopt);

  struct Case {
    ydoc::Any stored;
    std::uint32_t frozen;
  };
  const Case counts[] = {{-3.0, 0}, {2.9, 2}, {1e12, 4294967295u}, {"4", 0}, {std::nan(""), 0}};
  for (const Case& c : counts) {
    const cell::SheetId sheet = doc.add_sheet(2, {{"frozenRows", c.stored}, {"tabColor", ydoc::Null{}}});
    auto meta = read_sheet_meta(*doc.handles.doc, doc.handles.roots.sheets, sheet);
    EXPECT_EQ(meta->frozenRows, c.frozen);
    EXPECT_EQ(meta->tabColor, std::nullopt);
  }
  const cell::SheetId full = doc.add_sheet(3, {{"name", "Plan"}, {"tabColor", "#FF0000"}, {"defaultRowHeight", 20.0},
                                               {"defaultColWidth", 10.5}, {"frozenCols", 2.0}, {"hidden", true}});
  EXPECT_EQ(read_sheet_meta(*doc.handles.doc, doc.handles.roots.sheets, full),
            (domain::SheetMeta{std::string(doc::id_hex(3).view()), "Plan", "#FF0000", 20.0, 10.5, 0, 2, true}));
}

TEST(SheetMeta, WritesNamesOnlyIntoExistingMeta) {
  MetaDoc doc;
  const cell::SheetId sheet = doc.add_named(1, "Old");
  write_sheet_name(*doc.handles.doc, doc.handles.roots.sheets, sheet, "New");
  EXPECT_EQ(*doc.meta_entry(sheet, "name").text(), "New");
  const auto before = doc.state();
  write_sheet_name(*doc.handles.doc, doc.handles.roots.sheets, cell::SheetId(7), "Ghost");
  EXPECT_EQ(doc.state(), before);
}

TEST(SheetOrder, ReorderChecksThePermutationFirst) {
  MetaDoc doc;
  const cell::SheetId a = doc.add_sheet(0xa, {}), b = doc.add_sheet(0xb, {}), c = doc.add_sheet(0xc, {});
  const cell::SheetId x(0x99);
  struct Case {
    std::vector<cell::SheetId> order;
    ComputeError error;
  };
  const Case refused[] = {
      {{a, b}, {ComputeError::Kind::Eval, "reorder: new order length (2) must match current (3)"}},
      {{a, a, x}, {ComputeError::Kind::Eval, "reorder: duplicate sheet IDs in new order"}},
      {{x, a, a}, {ComputeError::Kind::SheetNotFound, std::string(doc::id_hex(0x99).view())}},
  };
  for (const Case& r : refused) EXPECT_EQ(reorder(*doc.handles.doc, doc.handles.roots.workbook, r.order).error(), r.error);

  const auto before = doc.state();
  const cell::SheetId same[] = {a, b, c};
  EXPECT_TRUE(reorder(*doc.handles.doc, doc.handles.roots.workbook, same));
  EXPECT_EQ(doc.state(), before);

  const cell::SheetId turned[] = {c, a, b};
  EXPECT_TRUE(reorder(*doc.handles.doc, doc.handles.roots.workbook, turned));
  EXPECT_EQ(read_sheet_order_in(doc.handles.doc->read(), doc.handles.roots.workbook),
            std::vector<cell::SheetId>(std::begin(turned), std::end(turned)));
}

TEST(SheetOrder, SkipsElementsThatAreNoIdentity) {
  MetaDoc doc;
  {
    auto txn = doc.handles.doc->write();
    auto order = *doc::sheet_order_array(txn, doc.handles.roots.workbook);
    txn.push(order, {"+00ff", "", "-1", "xyz", 5.0, "0A"});
  }
  EXPECT_EQ(read_sheet_order_in(doc.handles.doc->read(), doc.handles.roots.workbook),
            (std::vector{cell::SheetId(0xff), cell::SheetId(0xa)}));
  const cell::SheetId swapped[] = {cell::SheetId(0xa), cell::SheetId(0xff)};
  EXPECT_TRUE(reorder(*doc.handles.doc, doc.handles.roots.workbook, swapped));
  EXPECT_EQ(doc.order(), (std::vector<std::string>{std::string(doc::id_hex(0xa).view()), std::string(doc::id_hex(0xff).view())}));
}

TEST(SheetMeta, TrailingColumnRangesReadWholeOrNotAtAll) {
  auto ranges = domain::trailing_col_ranges_from_json(R"([{"min":1,"max":3,"width":9.5,"hidden":true,"styleId":null}])");
  ASSERT_TRUE(ranges);
  EXPECT_EQ(*ranges, (std::vector{domain::TrailingColRange{.min = 1, .max = 3, .width = 9.5, .hidden = true}}));
  EXPECT_EQ(domain::trailing_col_ranges_from_json("[]")->size(), 0u);
  EXPECT_FALSE(domain::trailing_col_ranges_from_json(R"([{"min":1,"max":3}])"));
  EXPECT_EQ(*json::to_json_text(domain::TrailingColRange{.min = 2, .max = 2, .width = 12.0, .bestFit = true, .styleId = 4}),
            R"({"min":2,"max":2,"width":12.0,"bestFit":true,"styleId":4})");
}

TEST(PrintLayout, PrintAreaAndTitlesRoundTripAndRemove) {
  MetaDoc doc;
  auto& d = *doc.handles.doc;
  const ydoc::MapRef sheets = doc.handles.roots.sheets;
  const cell::SheetId sheet = doc.add_sheet(1, {});
  const auto before = doc.state();
  write_print_area(d, sheets, sheet, std::nullopt);
  write_print_titles(d, sheets, sheet, PrintTitles{});
  EXPECT_EQ(doc.state(), before);

  write_print_area(d, sheets, sheet, PrintRange{0, 0, 9, 3});
  EXPECT_EQ(*doc.meta_entry(sheet, "printArea").text(), R"({"startRow":0,"startCol":0,"endRow":9,"endCol":3})");
  EXPECT_EQ(read_print_area(d, sheets, sheet), (PrintRange{0, 0, 9, 3}));
  write_print_area(d, sheets, sheet, std::nullopt);
  EXPECT_TRUE(doc.meta_entry(sheet, "printArea").absent());

  write_print_titles(d, sheets, sheet, PrintTitles{.repeatCols = std::pair(0u, 1u)});
  EXPECT_EQ(*doc.meta_entry(sheet, "printTitles").text(), R"({"repeatCols":[0,1]})");
  EXPECT_EQ(read_print_titles(d, sheets, sheet), PrintTitles{.repeatCols = std::pair(0u, 1u)});
  write_print_titles(d, sheets, sheet, PrintTitles{});
  EXPECT_TRUE(doc.meta_entry(sheet, "printTitles").absent());
}

TEST(PrintLayout, StoredTextsReadAsThePrintRulesSay) {
  struct Case {
    const char* area;
    std::optional<PrintRange> expected;
  };
  const Case areas[] = {
      {R"({"startRow":1,"startCol":2,"endRow":3})", std::nullopt},
      {"[1,2,3,4]", PrintRange{1, 2, 3, 4}},
      {R"( {"endCol":4,"startRow":1,"startCol":2,"endRow":3,"other":0} )", PrintRange{1, 2, 3, 4}},
      {R"({"startRow":1,"startRow":1,"startCol":2,"endRow":3,"endCol":4})", std::nullopt},
      {R"({"startRow":-1,"startCol":2,"endRow":3,"endCol":4})", std::nullopt},
      {R"({"startRow":1.5,"startCol":2,"endRow":3,"endCol":4})", std::nullopt},
      {R"({"startRow":4294967296,"startCol":2,"endRow":3,"endCol":4})", std::nullopt},
      {R"([1,2,3,4] x)", std::nullopt},
  };
  for (const Case& c : areas) {
    MetaDoc doc;
    const cell::SheetId sheet = doc.add_sheet(1, {{"printArea", c.area}, {"printTitles", R"({"repeatRows":[1]})"}});
    EXPECT_EQ(read_print_area(*doc.handles.doc, doc.handles.roots.sheets, sheet), c.expected) << c.area;
    EXPECT_EQ(read_print_titles(*doc.handles.doc, doc.handles.roots.sheets, sheet), PrintTitles{});
  }
}

TEST(PrintLayout, PageBreakListsReadIndependently) {
  const PageBreakEntry manual{.id = 5, .max = 16383, .manual = true};
  EXPECT_EQ(page_breaks_to_json(std::vector{manual, PageBreakEntry{.id = 7, .min = 2, .max = 9, .pt = true}}),
            R"([{"id":5,"max":16383,"manual":true},{"id":7,"min":2,"max":9,"manual":false,"pt":true}])");
  EXPECT_EQ(page_breaks_to_json({}), "[]");

  MetaDoc doc;
  const cell::SheetId sheet = doc.add_sheet(1, {{"rowBreaks", R"({"id":5,"max":16383})"},
                                                {"colBreaks", R"([{"id":5,"max":16383},[6,1,8]])"}});
  auto [rows, cols] = read_page_breaks(*doc.handles.doc, doc.handles.roots.sheets, sheet);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(cols, (std::vector{PageBreakEntry{.id = 5, .max = 16383}, PageBreakEntry{.id = 6, .min = 1, .max = 8}}));

  const cell::SheetId broken = doc.add_sheet(2, {{"rowBreaks", R"([{"id":5,"max":1},{"id":6}])"}});
  EXPECT_TRUE(read_page_breaks(*doc.handles.doc, doc.handles.roots.sheets, broken).first.empty());
}

TEST(SheetView, PanesAndOptionsReadOnlyTheirKinds) {
  MetaDoc doc;
  const cell::SheetId bare = doc.add_sheet(1, {});
  EXPECT_EQ(read_view_options(*doc.handles.doc, doc.handles.roots.sheets, bare), domain::ViewOptions{});
  EXPECT_EQ(read_frozen_panes(*doc.handles.doc, doc.handles.roots.sheets, cell::SheetId(5)), std::pair(0u, 0u));

  const cell::SheetId set = doc.add_sheet(2, {{"showGridlines", 0.0}, {"showFormulas", true}, {"rightToLeft", true},
                                              {"showZeroValues", false}, {"zoomScale", 85.7}, {"frozenCols", 3.0}});
  EXPECT_EQ(read_view_options(*doc.handles.doc, doc.handles.roots.sheets, set),
            (domain::ViewOptions{true, true, true, true, true, false, 85}));
  EXPECT_EQ(read_frozen_panes(*doc.handles.doc, doc.handles.roots.sheets, set), std::pair(0u, 3u));
  const cell::SheetId negative = doc.add_sheet(3, {{"zoomScale", -5.0}});
  EXPECT_EQ(read_view_options(*doc.handles.doc, doc.handles.roots.sheets, negative).zoomScale, 0u);
}

TEST(SheetView, SplitConfigurationsKeepTheirStoredForm) {
  const domain::SplitViewConfig both{SplitDirection::both, 3, 2};
  EXPECT_EQ(*json::to_json_text(both), R"({"direction":"both","horizontalPosition":3,"verticalPosition":2})");
  EXPECT_EQ(*json::from_json_str<domain::SplitViewConfig>(R"({"direction":{"vertical":null},"horizontalPosition":1,"verticalPosition":0})"),
            (domain::SplitViewConfig{SplitDirection::vertical, 1, 0}));
  for (const char* bad : {R"("diagonal")", R"({"vertical":1})", R"({"vertical":null,"both":null})", "3"})
    EXPECT_FALSE(json::from_json_str<SplitDirection>(bad)) << bad;
  EXPECT_FALSE(json::from_json_str<domain::SplitViewConfig>(R"({"direction":"both","horizontalPosition":3})"));
}

}  // namespace
}  // namespace zem::core::store
