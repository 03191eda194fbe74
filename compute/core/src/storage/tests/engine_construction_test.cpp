#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <algorithm>
#include <string>
#include <utility>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/src/names.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"

namespace zem::core::store {
namespace {

using domain::SheetSnapshot;
using domain::WorkbookSnapshot;
using value::CellValue;

WorkbookSnapshot two_sheets() {
  WorkbookSnapshot snapshot;
  snapshot.sheets.push_back(SheetSnapshot{id_text(0x10), "First", 3, 2, {}});
  snapshot.sheets.back().cells.push_back(cell_data(0x20, 2, 1, CellValue::number(4)));
  snapshot.sheets.back().cells.push_back(cell_data(0x21, 0, 0, CellValue::text("a")));
  snapshot.sheets.push_back(SheetSnapshot{id_text(0x11), "Second", 0, 0, {}});
  return snapshot;
}

TEST(EngineConstruction, BuildsDocumentGridIndexesAndMirrorWithAnEmptyFirstRecalculation) {
  auto built = build_engine_from_snapshot(two_sheets());
  ASSERT_TRUE(built.has_value()) << display(built.error());
  const EngineState& state = built->state;
  EXPECT_EQ(built->first_recalc, domain::RecalcResult{});

  ASSERT_EQ(state.grid_indexes.size(), 2u);
  const doc::GridIndex& first = state.grid_indexes.at(cell::SheetId(0x10));
  EXPECT_EQ(first.row_count(), 3u);
  EXPECT_EQ(first.col_count(), 2u);
  EXPECT_EQ(first.cell_at(2, 1), cell::CellId(0x20));
  EXPECT_EQ(first.position_of(cell::CellId(0x21)), (doc::CellPosition{0, 0}));
  // The grid index reads the row identities the document holds for the sheet.
  const ydoc::ReadTxn txn = state.document.doc->read();
  auto sheet = doc::sheet_map(txn, state.document.roots.sheets, id_text(0x10));
  ASSERT_TRUE(sheet.has_value());
  auto rows = doc::read_string_array(txn, *doc::row_order_array(txn, *sheet));
  EXPECT_EQ(std::string(doc::id_hex(*first.row_id_at(1)).view()), rows.at(1));
  EXPECT_EQ(state.grid_indexes.at(cell::SheetId(0x11)).row_count(), 0u);

  ASSERT_NE(state.mirror.sheet(cell::SheetId(0x10)), nullptr);
  EXPECT_EQ(state.mirror.value_at(cell::SheetId(0x10), 2, 1), CellValue::number(4));
  EXPECT_EQ(state.mirror.sheet_of_cell(cell::CellId(0x21)), cell::SheetId(0x10));
}

TEST(EngineConstruction, IdentityCountersStartPastTheSnapshotAndAtTheDocumentsClient) {
  auto built = build_engine_from_snapshot(two_sheets());
  ASSERT_TRUE(built.has_value()) << display(built.error());
  EXPECT_EQ(built->state.grid_identities->draw(), 0x21u + 100000u);
  // Every grid index draws from the same counter.
  EXPECT_EQ(built->state.grid_indexes.at(cell::SheetId(0x10)).generator(), built->state.grid_identities);
  const cell::u128 client = built->state.document.doc->client_id();
  EXPECT_EQ(built->state.document_identities->draw(), (client << 64) | 1u);
  EXPECT_EQ(built->state.document_identities->draw(), (client << 64) | 2u);
}

TEST(EngineConstruction, HandsOverTheRegisteredFormulasAndNamesWithTheirFirstValues) {
  WorkbookSnapshot snapshot = two_sheets();
  snapshot.sheets[0].cells[1].formula = "B3*10+Rate";  // stored without its sign
  snapshot.sheets[1].cells.push_back(cell_data(0x30, 0, 0, CellValue::null()));
  snapshot.sheets[1].cells.back().formula = "=First!B3+1";
  snapshot.sheets[1].rows = snapshot.sheets[1].cols = 1;
  snapshot.namedRanges.push_back({"Rate", domain::NamedRangeScope::workbook(), {}, "=2"});
  auto built = build_engine_from_snapshot(std::move(snapshot));
  ASSERT_TRUE(built.has_value()) << display(built.error());
  const EngineState& state = built->state;
  EXPECT_TRUE(state.recalc.formulas.contains(cell::CellId(0x21)));
  EXPECT_TRUE(state.recalc.formulas.contains(cell::CellId(0x30)));
  const auto rate = mirror::mirror_find_defined_name(state.mirror.names, domain::NamedRangeScope::workbook(), "rate");
  ASSERT_TRUE(rate.has_value());
  EXPECT_TRUE(state.recalc.formulas.contains(*rate));
  EXPECT_EQ(state.mirror.value_at(cell::SheetId(0x10), 0, 0), CellValue::number(42));
  EXPECT_EQ(state.mirror.value_at(cell::SheetId(0x11), 0, 0), CellValue::number(5));
  std::vector<std::pair<std::string, CellValue>> changed;
  for (const domain::ChangedCell& c : built->first_recalc.changedCells) changed.emplace_back(c.cellId, c.value);
  // The order of the report is the recalculation driver's own, tested there.
  std::ranges::sort(changed, {}, [](const auto& entry) { return entry.first; });
  EXPECT_EQ(changed, (std::vector<std::pair<std::string, CellValue>>{{id_text(0x21), CellValue::number(42)},
                                                                     {id_text(0x30), CellValue::number(5)}}));
  // New cells of the scheduler come from the one source of the grid indexes.
  EXPECT_EQ(state.recalc.cell_ids, state.grid_identities);
  EXPECT_EQ(state.recalc.cell_ids->draw(), cell::u128(0x30 + 100000));
}

// Cell identity text to value, of a first recalculation.
std::map<std::string, CellValue> reported(const domain::RecalcResult& result) {
  std::map<std::string, CellValue> values;
  for (const domain::ChangedCell& c : result.changedCells) values.emplace(c.cellId, c.value);
  return values;
}

TEST(EngineConstruction, TheEncodedDocumentOfAnEngineBuildsAnEngineWithTheSameValues) {
  WorkbookSnapshot snapshot = two_sheets();
  snapshot.sheets[0].cells[1].formula = "=B3*Second!A1";
  snapshot.sheets[1].rows = snapshot.sheets[1].cols = 2;
  snapshot.sheets[1].cells.push_back(cell_data(0x30, 0, 0, CellValue::number(3)));
  snapshot.sheets[1].cells.push_back(cell_data(0x31, 1, 1, CellValue::null()));
  snapshot.sheets[1].cells.back().identityFormula =
      parser::IdentityFormula{"{0}+{1}", {parser::identity_ref::Cell{cell::CellId(0x21)},
                                          parser::identity_ref::Cell{cell::CellId(0x30)}}, false, false};
  auto first = build_engine_from_snapshot(snapshot);
  ASSERT_TRUE(first.has_value()) << display(first.error());
  EXPECT_EQ(reported(first->first_recalc),
            (std::map<std::string, CellValue>{{id_text(0x21), CellValue::number(12)},
                                              {id_text(0x31), CellValue::number(15)}}));

  const std::vector<std::uint8_t> state = first->state.document.doc->read().encode_state();
  auto second = build_engine_from_doc_state(state);
  ASSERT_TRUE(second.has_value()) << display(second.error());
  EXPECT_EQ(reported(second->first_recalc), reported(first->first_recalc));
  for (const domain::SheetSnapshot& sheet : snapshot.sheets) {
    const cell::SheetId id(*doc::parse_id_hex(sheet.id));
    const doc::GridIndex& grid = second->state.grid_indexes.at(id);
    EXPECT_EQ(grid.row_count(), sheet.rows);
    for (const domain::CellData& c : sheet.cells) {
      EXPECT_EQ(second->state.mirror.value_at(id, c.row, c.col), first->state.mirror.value_at(id, c.row, c.col));
      EXPECT_EQ(grid.cell_at(c.row, c.col), cell::CellId(*doc::parse_id_hex(c.cellId)));
    }
  }
  // One counter under the document's client numbers everything the engine adds.
  const cell::u128 client = second->state.document.doc->client_id();
  EXPECT_EQ(second->state.grid_identities, second->state.document_identities);
  EXPECT_EQ(second->state.recalc.cell_ids, second->state.grid_identities);
  EXPECT_EQ(second->state.recalc.cell_ids->draw(), client << 64 | 1);
}

TEST(EngineConstruction, DocumentStatesThatDoNotReadAreRefused) {
  const std::vector<std::uint8_t> cut = {1, 1};
  auto built = build_engine_from_doc_state(cut);
  ASSERT_FALSE(built.has_value());
  EXPECT_TRUE(display(built.error()).starts_with("Evaluation error: from_doc_state: Failed to decode update: "))
      << display(built.error());
  // The empty update gives an engine without sheets.
  const std::vector<std::uint8_t> empty = ydoc::Doc().read().encode_state();
  auto nothing = build_engine_from_doc_state(empty);
  ASSERT_TRUE(nothing.has_value()) << display(nothing.error());
  EXPECT_EQ(nothing->state.mirror.sheet_count(), 0u);
  EXPECT_EQ(nothing->first_recalc, domain::RecalcResult{});
}

TEST(EngineConstruction, RefusesACellBeyondTheLargestSheetWithoutGrowingTheGridToIt) {
  for (auto [row, col] : {std::pair{1048576u, 0u}, std::pair{0u, 16384u}, std::pair{4294967295u, 4294967295u}}) {
    WorkbookSnapshot snapshot = two_sheets();
    snapshot.sheets[0].cells[0].row = row;
    snapshot.sheets[0].cells[0].col = col;
    auto built = build_engine_from_snapshot(std::move(snapshot));
    ASSERT_FALSE(built.has_value());
    EXPECT_EQ(display(built.error()),
              fmt::format("Invalid input: cell {} at row {}, column {} lies outside the sheet (1048576 rows, 16384 "
                          "columns)", id_text(0x20), row, col));
  }
  WorkbookSnapshot inside = two_sheets();
  inside.sheets[0].cells[0].row = 1048575;  // beyond the declared rows, inside a sheet
  auto built = build_engine_from_snapshot(std::move(inside));
  ASSERT_TRUE(built.has_value()) << display(built.error());
  EXPECT_EQ(built->state.grid_indexes.at(cell::SheetId(0x10)).row_count(), 1048576u);
}

TEST(EngineConstruction, RefusesIdentitiesThatAreNoUuids) {
  WorkbookSnapshot snapshot = two_sheets();
  snapshot.sheets[1].cells.push_back(cell_data(0x30, 0, 0, CellValue::null()));
  snapshot.sheets[1].rows = 1;
  snapshot.sheets[1].cells.back().cellId = "A1";
  auto built = build_engine_from_snapshot(std::move(snapshot));
  ASSERT_FALSE(built.has_value());
  EXPECT_EQ(built.error().kind, ComputeError::Kind::UuidParse);
  EXPECT_TRUE(display(built.error()).starts_with("UUID parse error: ")) << display(built.error());
}

TEST(EngineConstruction, WithAnUnreadableIdentityAndAnotherFaultTheStepThatComesFirstReports) {
  const ComputeError unreadable_cell{ComputeError::Kind::UuidParse,
                                     "invalid length: expected length 32 for simple format, found 2"};
  const ComputeError unreadable_sheet{ComputeError::Kind::UuidParse, "invalid group count: expected 5, found 3"};
  const std::string outside =
      fmt::format("Invalid input: cell {} at row 1048576, column 0 lies outside the sheet (1048576 rows, 16384 columns)",
                  id_text(0x21));
  struct Case {
    const char* name;
    void (*change)(WorkbookSnapshot&);
    std::string message;
  } cases[] = {
      {"a later cell's identity, an earlier sheet too large",
       [](WorkbookSnapshot& s) {
         s.sheets[0].rows = 1048577;
         s.sheets[1].cells.push_back(cell_data(0x30, 0, 0, CellValue::null()));
         s.sheets[1].cells.back().cellId = "A1";
       },
       fmt::format("Invalid input: sheet {} declares 1048577 rows and 2 columns (at most 1048576 and 16384)",
                   id_text(0x10))},
      {"a later cell's identity, an earlier cell outside the sheet",
       [](WorkbookSnapshot& s) {
         s.sheets[0].cells[1].row = 1048576;
         s.sheets[0].cells[0].cellId = "A1";
       },
       display(unreadable_cell)},
      {"a later sheet's identity, an earlier cell outside the sheet",
       [](WorkbookSnapshot& s) {
         s.sheets[0].cells[1].row = 1048576;
         s.sheets[1].id = "not-a-uuid";
       },
       display(unreadable_sheet)},
      {"a cell outside the sheet before a cell's identity in a later sheet",
       [](WorkbookSnapshot& s) {
         s.sheets[0].cells[1].row = 1048576;
         s.sheets[1].cells.push_back(cell_data(0x30, 0, 0, CellValue::null()));
         s.sheets[1].cells.back().cellId = "A1";
       },
       display(unreadable_cell)},
      {"an identity and a formula", [](WorkbookSnapshot& s) {
         s.sheets[0].cells[0].formula = "1+1";
         s.sheets[0].cells[1].cellId = "A1";
       },
       display(unreadable_cell)},
      {"two unreadable cells: the first in the list", [](WorkbookSnapshot& s) {
         s.sheets[0].cells[0].cellId = "0000";
         s.sheets[0].cells[1].cellId = "A1";
       },
       "UUID parse error: invalid length: expected length 32 for simple format, found 4"},
      {"a cell outside the sheet and a formula", [](WorkbookSnapshot& s) {
         s.sheets[0].cells[0].formula = "1+1";
         s.sheets[0].cells[1].row = 1048576;
       },
       outside},
  };
  for (const Case& c : cases) {
    WorkbookSnapshot snapshot = two_sheets();
    c.change(snapshot);
    auto built = build_engine_from_snapshot(std::move(snapshot));
    ASSERT_FALSE(built.has_value()) << c.name;
    EXPECT_EQ(display(built.error()), c.message) << c.name;
  }
}

TEST(EngineConstruction, AWorkbookWithoutSheetsBuildsAnEmptyEngine) {
  auto built = build_engine_from_snapshot(WorkbookSnapshot{});
  ASSERT_TRUE(built.has_value()) << display(built.error());
  EXPECT_TRUE(built->state.grid_indexes.empty());
  EXPECT_EQ(built->state.mirror.sheet_count(), 0u);
  EXPECT_EQ(built->state.grid_identities->draw(), 100000u);
}

}  // namespace
}  // namespace zem::core::store
