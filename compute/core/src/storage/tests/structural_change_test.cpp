#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/tables.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/features/cf_store.hpp"
#include "compute/core/src/storage/src/features/cf_writing.hpp"
#include "compute/core/src/storage/src/features/grouping_store.hpp"
#include "compute/core/src/storage/src/features/pivot_store.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "compute/core/src/storage/src/sheet/sparkline_store.hpp"
#include "domain-types/src/sparkline_doc_map.hpp"
#include "compute/core/src/storage/src/features/range_schema_store.hpp"
#include "compute/core/src/storage/src/names/defined_names_store.hpp"
#include "compute/core/src/storage/src/sheet/print_layout_store.hpp"
#include "compute/core/src/storage/src/structure/feature_shift.hpp"
#include "compute/core/src/storage/src/structure/grid_position_lookup.hpp"
#include "compute/core/src/storage/src/structure/structural_change.hpp"
#include "compute/core/src/storage/tests/structure_workbook.hpp"

namespace zem::core::store {
namespace {

using cell::CellId;
using domain::SheetRange;
using testing::kData;
using testing::kOther;
using testing::Workbook;
using domain::StructureChange;
using value::CellValue;

TEST(ShiftRect, FollowsInsertionsAndDeletionsOnItsAxis) {
  struct Case {
    StructureChange change;
    std::uint32_t start, end;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> moved;
  };
  const Case cases[] = {
      {domain::DeleteRows{5, 5, {}}, 3, 7, std::pair{3u, 4u}},
      {domain::DeleteRows{5, 5, {}}, 6, 8, std::nullopt},
      {domain::DeleteRows{5, 5, {}}, 2, 20, std::pair{2u, 15u}},
      {domain::DeleteRows{5, 5, {}}, 7, 20, std::pair{5u, 15u}},
      {domain::DeleteRows{5, 5, {}}, 4, 0, std::pair{4u, 0u}},  // before the band: exactly as stored
      {domain::InsertRows{4, 3, {}}, 4, 6, std::pair{7u, 9u}},
      {domain::InsertRows{4, 3, {}}, 2, 4, std::pair{2u, 7u}},
      {domain::InsertRows{4, 3, {}}, 1, 3, std::pair{1u, 3u}},
      {domain::InsertRows{1, 2, {}}, 4294967290u, 4294967295u, std::pair{4294967292u, 4294967295u}},
      {domain::RemapPositions{}, 9, 2, std::pair{9u, 2u}},
  };
  for (const Case& c : cases) {
    auto moved = shift_rect(SheetRange{c.start, 1, c.end, 2}, c.change);
    ASSERT_EQ(moved.has_value(), c.moved.has_value()) << c.start << ".." << c.end;
    if (moved) {
      EXPECT_EQ(*moved, (SheetRange{c.moved->first, 1, c.moved->second, 2})) << c.start << ".." << c.end;
    }
  }
  // Columns move on a column change only.
  EXPECT_EQ(shift_rect(SheetRange{1, 3, 2, 5}, domain::InsertCols{4, 2, {}}), (SheetRange{1, 3, 2, 7}));
  EXPECT_EQ(shift_rect(SheetRange{1, 3, 2, 5}, domain::InsertRows{0, 2, {}}), (SheetRange{3, 3, 4, 5}));
  EXPECT_EQ(shift_index(5, domain::DeleteCols{5, 1, {}}), std::nullopt);
  EXPECT_EQ(shift_index(6, domain::DeleteCols{5, 1, {}}), 5u);
  EXPECT_EQ(shift_index(4, domain::InsertCols{5, 1, {}}), 4u);
}

TEST(StructuralChange, InsertionMovesCellsAndAddsOrderTextsWithoutRewritingCells) {
  Workbook w;
  const std::vector<std::string> before = w.order("rowOrder");
  ASSERT_TRUE(w.apply(kData, domain::InsertRows{0, 2, {}}).has_value());
  const std::vector<std::string> after = w.order("rowOrder");
  ASSERT_EQ(after.size(), before.size() + 2);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin() + 2));
  const doc::GridIndex& grid = w.state.grid_indexes.at(kData);
  EXPECT_EQ(id_text(*grid.row_id_at(0)), after[0]);
  EXPECT_EQ(grid.cell_at(2, 0), CellId(0x1000));
  EXPECT_EQ(*mirror::cell_value_at(w.state.mirror, kData, 13, 0), CellValue::number(12));
  EXPECT_EQ(mirror::cell_value_at(w.state.mirror, kData, 0, 0), nullptr);

  // Past the end appends; a count of 0 writes nothing yet still re-registers.
  ASSERT_TRUE(w.apply(kData, domain::InsertRows{100, 1, {}}).has_value());
  EXPECT_EQ(w.order("rowOrder").size(), 15u);
  ASSERT_TRUE(w.apply(kData, domain::InsertCols{1, 0, {}}).has_value());
  EXPECT_EQ(w.order("colOrder").size(), 4u);

  // Re-binding moves identities in the grid index only, and still re-registers.
  ASSERT_TRUE(w.apply(kData, domain::RemapPositions{{{CellId(0x1000), 0, 3}}}).has_value());
  EXPECT_EQ(w.state.grid_indexes.at(kData).position_of(CellId(0x1000)), (doc::CellPosition{0, 3}));
  EXPECT_EQ(w.state.mirror.position_of(kData, CellId(0x1000)), (mirror::CellPosition{2, 0}));
  EXPECT_EQ(w.order("rowOrder").size(), 15u);
}

TEST(StructuralChange, DeletionRemovesTheBandsCellsFromEveryTable) {
  Workbook w;
  const std::string grid_key = w.order("rowOrder")[3] + ":" + w.order("colOrder")[0];
  ASSERT_TRUE(w.has("cells", id_text(0x1003)));
  ASSERT_TRUE(w.has("cellGrid", grid_key));
  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{2, 3, {}}).has_value());
  for (std::uint64_t gone : {0x1002, 0x1003, 0x1004}) {
    EXPECT_FALSE(w.has("cells", id_text(gone)));
    EXPECT_FALSE(w.has("cellPos", id_text(gone)));
    EXPECT_EQ(w.state.grid_indexes.at(kData).position_of(CellId(gone)), std::nullopt);
    EXPECT_FALSE(w.state.mirror.find_cell(CellId(gone)).has_value());
  }
  EXPECT_FALSE(w.has("cellGrid", grid_key));
  EXPECT_EQ(w.order("rowOrder").size(), 9u);
  EXPECT_EQ(w.state.grid_indexes.at(kData).cell_at(2, 0), CellId(0x1005));
  EXPECT_EQ(*mirror::cell_value_at(w.state.mirror, kData, 2, 0), CellValue::number(6));
  EXPECT_TRUE(w.has("cells", id_text(0x1005)));
  // The last rows exactly.
  EXPECT_TRUE(w.apply(kData, domain::DeleteRows{7, 2, {}}).has_value());
}

TEST(StructuralChange, RefusalsChangeNothing) {
  Workbook w;
  const CellId total = w.formula(kData, 0, 2, "=SUM(A1:A12)");
  auto past = w.apply(kData, domain::DeleteRows{10, 3, {}});
  ASSERT_FALSE(past.has_value());
  EXPECT_EQ(display(past.error()), "Invalid input: Cannot delete 3 rows/cols from index 10: only 12 exist");
  auto cols = w.apply(kData, domain::DeleteCols{4294967295u, 2, {}});
  ASSERT_FALSE(cols.has_value());
  EXPECT_EQ(display(cols.error()), "Invalid input: Cannot delete 2 rows/cols from index 4294967295: only 4 exist");
  auto missing = w.apply(cell::SheetId(0x99), domain::InsertRows{0, 1, {}});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(display(missing.error()), "Sheet not found: 00000000000000000000000000000099");
  auto huge = w.apply(kData, domain::InsertRows{0, 4000000000u, {}});
  ASSERT_FALSE(huge.has_value());
  EXPECT_EQ(huge.error().kind, ComputeError::Kind::InvalidInput);
  EXPECT_EQ(w.order("rowOrder").size(), 12u);
  EXPECT_EQ(w.text_of(total), "=SUM(A1:A12)");
  EXPECT_EQ(w.state.grid_indexes.at(kData).position_of(total), (doc::CellPosition{0, 2}));
}

TEST(StructuralChange, DefinedNamesAreRenderedAgainAndKeepTheirRecords) {
  Workbook w;
  const ydoc::MapRef workbook = w.state.document.roots.workbook;
  auto add = [&](mirror::NameScope scope, std::string name, std::string_view text) {
    mirror::mirror_upsert_defined_name(w.state.mirror.names, scope, name,
                                       domain::NamedRangeDef{name, scope, w.normalized(kData, text), std::nullopt});
  };
  add(mirror::NameScope::workbook(), "prices", "=Data!A1:A10");
  add(mirror::NameScope::of_sheet(kOther), "local", "=Data!B3");
  add(mirror::NameScope::workbook(), "rate", "=0.5");
  domain::DefinedName stored{"00000000000000000000000000000abc", "Prices", "Data!$A$1:$A$10", std::nullopt,
                             "kept", false, 3u};
  write_defined_name(w.doc(), workbook, stored);
  // A sheet-scoped record never matches a workbook name of the same text.
  write_defined_name(w.doc(), workbook, domain::DefinedName{"00000000000000000000000000000def", "local", "x"});

  ASSERT_TRUE(w.apply(kData, domain::InsertRows{0, 2, {}}).has_value());
  std::map<std::string, domain::DefinedName> by_text;
  for (const domain::DefinedName& name : read_defined_names(w.doc(), workbook)) by_text[name.refersTo] = name;
  ASSERT_TRUE(by_text.contains("Data!A3:A12"));
  domain::DefinedName prices = by_text["Data!A3:A12"];
  EXPECT_EQ(prices.id, stored.id);
  EXPECT_EQ(prices.name, "Prices");
  EXPECT_EQ(prices.comment, "kept");
  EXPECT_EQ(prices.order, 3u);
  EXPECT_FALSE(prices.visible);
  ASSERT_TRUE(by_text.contains("Data!B5"));
  domain::DefinedName local = by_text["Data!B5"];
  EXPECT_EQ(local.scope, id_text(kOther.value));
  EXPECT_EQ(local.id.size(), 32u);
  EXPECT_NE(local.id, "00000000000000000000000000000def");
  EXPECT_TRUE(local.visible);
  EXPECT_FALSE(by_text.contains("0.5"));

  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{2, 10, {}}).has_value());
  for (const domain::DefinedName& name : read_defined_names(w.doc(), workbook))
    if (name.id == stored.id) {
      EXPECT_EQ(name.refersTo, "#REF!");
    }
}

TEST(StructuralChange, NamesAreLeftAloneWhenReregistrationFails) {
  Workbook w;
  mirror::mirror_upsert_defined_name(
      w.state.mirror.names, mirror::NameScope::workbook(), "n",
      domain::NamedRangeDef{"n", mirror::NameScope::workbook(), w.normalized(kData, "=Data!A2"), std::nullopt});
  auto failed = insert_delete_rows_cols(w.state, w.merges, kData, domain::InsertRows{0, 1, {}},
                                        [] { return std::expected<domain::RecalcResult, ComputeError>(
                                                 std::unexpected(ComputeError{ComputeError::Kind::Eval, "boom"})); });
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().text, "boom");
  EXPECT_TRUE(read_defined_names(w.doc(), w.state.document.roots.workbook).empty());
  EXPECT_EQ(w.order("rowOrder").size(), 13u);  // nothing rolled back
}

TEST(StructuralChange, PositionedFeaturesMoveShrinkAndVanish) {
  Workbook w;
  ydoc::Doc& doc = w.doc();
  {
    auto txn = doc.write();
    auto formats = *sheet_cf_map(txn, w.sheets(), id_text(kData.value));
    write_cf(txn, formats, domain::ConditionalFormat{"inside", id_text(kData.value), {{5, 0, 6, 1}}, {}, {}, {}});
    write_cf(txn, formats, domain::ConditionalFormat{"around", id_text(kData.value), {{2, 0, 9, 1}, {6, 2, 6, 2}},
                                                     {}, {}, {}});
    write_cf(txn, formats, domain::ConditionalFormat{"before", id_text(kData.value), {{0, 0, 1, 1}}, {}, {}, {}});
  }
  ASSERT_TRUE(write_range_schema(doc, w.sheets(), kData,
                                 domain::RangeSchema{"s", 0, {{"3:2", "10:4", id_text(kData.value)}, {"a", "b", {}}}})
                  .has_value());
  domain::SheetGroupingConfig grouping;
  grouping.rowGroups = {domain::OutlineGroup{"g1", "", domain::OutlineAxis::row, 8, 3, 1},
                        domain::OutlineGroup{"g2", "", domain::OutlineAxis::row, 5, 6, 2}};
  grouping.columnGroups = {domain::OutlineGroup{"c1", "", domain::OutlineAxis::column, 5, 9, 1}};
  write_grouping(doc, w.sheets(), kData, grouping);
  write_print_area(doc, w.sheets(), kData, domain::PrintRange{9, 0, 7, 3});
  write_print_titles(doc, w.sheets(), kData, domain::PrintTitles{std::pair{5u, 6u}, std::pair{5u, 6u}});
  mirror::TableRecord table;
  table.name = "Sales";
  table.sheetId = id_text(kData.value);
  table.range = {4, 0, 9, 1};
  mirror::mirror_upsert_table(w.state.mirror, table);
  table.name = "Gone";
  table.range = {5, 0, 6, 1};
  mirror::mirror_upsert_table(w.state.mirror, table);

  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{5, 2, {}}).has_value());

  std::map<std::string, std::vector<SheetRange>> cf;
  for (const auto& f : read_conditional_formats(doc, w.sheets(), kData)) cf[f.id] = f.ranges;
  EXPECT_FALSE(cf.contains("inside"));
  EXPECT_EQ(cf["around"], (std::vector<SheetRange>{{2, 0, 7, 1}}));
  EXPECT_EQ(cf["before"], (std::vector<SheetRange>{{0, 0, 1, 1}}));

  auto schemas = read_range_schemas(doc, w.sheets(), kData);
  ASSERT_EQ(schemas.size(), 1u);
  EXPECT_EQ(schemas[0].ranges, (std::vector<domain::IdentityRangeSchemaRef>{{"3:2", "8:4", {}}, {"a", "b", {}}}));

  domain::SheetGroupingConfig moved = read_grouping(doc, w.sheets(), kData);
  ASSERT_EQ(moved.rowGroups.size(), 1u);
  EXPECT_EQ(moved.rowGroups[0].id, "g1");
  EXPECT_EQ(std::pair(moved.rowGroups[0].start, moved.rowGroups[0].end), std::pair(3u, 6u));
  EXPECT_EQ(moved.columnGroups, grouping.columnGroups);

  EXPECT_EQ(read_print_area(doc, w.sheets(), kData), (domain::PrintRange{5, 0, 7, 3}));
  EXPECT_EQ(read_print_titles(doc, w.sheets(), kData), (domain::PrintTitles{std::nullopt, std::pair{5u, 6u}}));

  ASSERT_EQ(w.state.mirror.tables.size(), 1u);
  EXPECT_EQ(w.state.mirror.tables[0].name, "Sales");
  EXPECT_EQ(w.state.mirror.tables[0].range, (mirror::TableRange{4, 0, 7, 1}));

  // After every position: nothing moves.
  ASSERT_TRUE(w.apply(kData, domain::InsertRows{11, 1, {}}).has_value());
  EXPECT_EQ(read_print_area(doc, w.sheets(), kData), (domain::PrintRange{5, 0, 7, 3}));
  EXPECT_EQ(read_range_schemas(doc, w.sheets(), kData)[0].ranges[0].endId, "8:4");
}

TEST(StructuralChange, AnchoredFeaturesFollowTheirAnchorsOrGo) {
  Workbook w;
  ydoc::Doc& doc = w.doc();
  const std::string hex = id_text(kData.value);
  auto sparkline = [&](std::string id, std::uint32_t row, domain::SparklineDataRange data) {
    domain::Sparkline s;
    s.id = id;
    s.sheetId = hex;
    s.cell = {hex, row, 3};
    s.dataRange = data;
    return s;
  };
  {
    auto txn = doc.write();
    auto map = *doc::sheet_sub_map(txn, w.sheets(), hex, "sparklines");
    for (const domain::Sparkline& s : {sparkline("anchor-gone", 5, {0, 0, 1, 1}), sparkline("data-gone", 8, {5, 0, 6, 1}),
                                       sparkline("both-move", 9, {2, 0, 9, 1})}) {
      txn.insert_map(map, s.id, domain::sparkline_to_doc_map(s));
      txn.set(map, sparkline_index_key(s.cell.row, s.cell.col), s.id);
    }
    auto pivots = *sheet_pivot_tables_map(txn, w.sheets(), hex);
    domain::PivotTableConfig pivot;
    pivot.id = "moves";
    pivot.sourceSheetName = "Data";
    pivot.sourceRange = {2, 0, 9, 1};
    pivot.outputSheetName = "Data";
    pivot.outputLocation = {10, 2};
    store_pivot_table(txn, pivots, pivot.id, pivot);
    pivot.id = "output-gone";
    pivot.outputLocation = {6, 2};
    store_pivot_table(txn, pivots, pivot.id, pivot);
    pivot.id = "other-case";
    pivot.sourceSheetName = pivot.outputSheetName = "DATA";
    store_pivot_table(txn, pivots, pivot.id, pivot);
    auto meta = *sheet_meta_map(txn, w.sheets(), kData);
    txn.set(meta, "rowBreaks", page_breaks_to_json(std::vector<domain::PageBreakEntry>{{3, 0, 9, true}, {5}, {9}}));
    txn.set(meta, "colBreaks", page_breaks_to_json(std::vector<domain::PageBreakEntry>{{2, 0, 5}}));
  }

  ASSERT_TRUE(w.apply(kData, domain::DeleteRows{5, 2, {}}).has_value());

  std::map<std::string, domain::Sparkline> lines;
  for (const auto& s : read_sheet_sparklines(doc, w.sheets(), kData)) lines[s.id] = s;
  EXPECT_FALSE(lines.contains("anchor-gone"));
  EXPECT_EQ(lines["data-gone"].cell.row, 6u);
  EXPECT_EQ(lines["data-gone"].dataRange, (domain::SparklineDataRange{5, 0, 6, 1}));  // left as stored
  EXPECT_EQ(lines["both-move"].cell.row, 7u);
  EXPECT_EQ(lines["both-move"].dataRange, (domain::SparklineDataRange{2, 0, 7, 1}));

  std::map<std::string, domain::PivotTableConfig> pivots;
  for (const auto& p : read_pivot_tables(doc, w.sheets(), kData)) pivots[p.id] = p;
  EXPECT_FALSE(pivots.contains("output-gone"));
  EXPECT_EQ(pivots["moves"].sourceRange, (SheetRange{2, 0, 7, 1}));
  EXPECT_EQ(pivots["moves"].outputLocation, (domain::OutputLocation{8, 2}));
  EXPECT_TRUE(pivots["moves"].updatedAt.has_value());
  EXPECT_EQ(pivots["other-case"].sourceRange, (SheetRange{2, 0, 9, 1}));
  EXPECT_FALSE(pivots["other-case"].updatedAt.has_value());

  const PageBreaks breaks = read_page_breaks(doc, w.sheets(), kData);
  EXPECT_EQ(breaks.first, (std::vector<domain::PageBreakEntry>{{3, 0, 9, true}, {7}}));
  EXPECT_EQ(breaks.second, (std::vector<domain::PageBreakEntry>{{2, 0, 5}}));
}

TEST(StructuralChange, MergesFollowTheirCornerCells) {
  struct Case {
    StructureChange change;
    MergeRect moved;
  };
  // The merge covers rows 4 to 6 and columns 1 to 2.
  const Case cases[] = {
      {domain::InsertRows{0, 3, {}}, {7, 1, 9, 2}},   // before
      {domain::InsertRows{5, 2, {}}, {4, 1, 8, 2}},   // inside
      {domain::InsertRows{9, 2, {}}, {4, 1, 6, 2}},   // after
      {domain::DeleteRows{1, 2, {}}, {2, 1, 4, 2}},   // before
      {domain::DeleteRows{5, 1, {}}, {4, 1, 5, 2}},   // inside, corners kept
      {domain::InsertCols{0, 1, {}}, {4, 2, 6, 3}},   // before
      {domain::InsertCols{2, 1, {}}, {4, 1, 6, 3}},   // inside
      {domain::DeleteCols{0, 1, {}}, {4, 0, 6, 1}},   // before
      // A deleted corner line: the merge keeps the lines that remain.
      {domain::DeleteRows{4, 1, {}}, {4, 1, 5, 2}},
      {domain::DeleteRows{6, 1, {}}, {4, 1, 5, 2}},
      {domain::DeleteRows{2, 3, {}}, {2, 1, 3, 2}},
      {domain::DeleteCols{2, 2, {}}, {4, 1, 6, 1}},
  };
  for (const Case& c : cases) {
    Workbook w;
    doc::IdentityGenerator generator(0, 90000);
    ASSERT_TRUE(merge_range_cells(w.doc(), w.sheets(), kData, 4, 1, 6, 2, generator).has_value());
    ASSERT_TRUE(w.apply(kData, c.change).has_value());
    ASSERT_EQ(w.merges.at(kData).size(), 1u);
    EXPECT_EQ(w.merges.at(kData)[0].rect, c.moved) << c.change.index();
    EXPECT_EQ(merges_in_range(w.doc(), w.sheets(), kData, 0, 0, 99, 99).size(), 1u);
  }
  // Every line of the merge deleted, or all but one cell: the merge goes, with the values it kept.
  for (const StructureChange& change : {StructureChange(domain::DeleteRows{3, 5, {}}),
                                        StructureChange(domain::DeleteRows{5, 2, {}})}) {
    Workbook w;
    doc::IdentityGenerator generator(0, 90000);
    ASSERT_TRUE(merge_range_cells(w.doc(), w.sheets(), kData, 4, 0, 6, 0, generator).has_value());
    ASSERT_TRUE(w.apply(kData, change).has_value());
    EXPECT_TRUE(w.merges.at(kData).empty());
    EXPECT_TRUE(merges_in_range(w.doc(), w.sheets(), kData, 0, 0, 99, 99).empty());
    const auto txn = w.doc().read();
    auto backups = doc::sheet_sub_map(txn, w.sheets(), id_text(kData.value), "mergeBackups");
    EXPECT_TRUE(!backups || txn.entries(*backups).empty());
  }
}

}  // namespace
}  // namespace zem::core::store
