#pragma once

// An engine over two empty sheets ("Sheet1" and "Sheet2", 10 rows by 5
// columns), driven through the storage mutations, with reads of the
// document and the mirror by position.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/mutations/dispatch.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"

namespace zem::value {
inline void PrintTo(const CellValue& value, std::ostream* out) { *out << debug_text(value); }
}  // namespace zem::value

namespace zem::core::store::testing {

using value::CellValue;

inline const cell::SheetId kSheet1(0x10);
inline const cell::SheetId kSheet2(0x11);

inline CellValue num(double x) { return CellValue::number(x); }
inline CellValue txt(std::string_view s) { return CellValue::text(s); }

inline mirror::CellPosition at(std::string_view a1) { return mirror::a1_cell_to_position(a1).value(); }

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    domain::WorkbookSnapshot snapshot;
    snapshot.sheets.push_back({id_text(kSheet1.value), "Sheet1", 10, 5, {}});
    snapshot.sheets.push_back({id_text(kSheet2.value), "Sheet2", 10, 5, {}});
    auto built = build_engine_from_snapshot(std::move(snapshot));
    EXPECT_TRUE(built.has_value());
    state = std::make_unique<EngineState>(std::move(built->state));
    // Cells that formulas name before anything is written there come from
    // a range of their own.
    state->recalc.cell_ids = std::make_shared<scheduler::CellIdAllocator>(cell::u128(0xCE11) << 64, 1);
  }

  MutationOutcome run(StorageMutation mutation) { return apply_storage_mutation(*state, std::move(mutation)); }

  // Applied, with its result; fails the test otherwise.
  domain::MutationResult applied(StorageMutation mutation) {
    MutationOutcome outcome = run(std::move(mutation));
    if (auto* failed = std::get_if<outcome::Failed>(&outcome)) {
      ADD_FAILURE() << display(failed->error);
      return {};
    }
    auto* ok = std::get_if<outcome::Applied>(&outcome);
    EXPECT_NE(ok, nullptr);
    return ok ? std::move(ok->result) : domain::MutationResult{};
  }

  ComputeError failure(StorageMutation mutation) {
    MutationOutcome outcome = run(std::move(mutation));
    auto* failed = std::get_if<outcome::Failed>(&outcome);
    EXPECT_NE(failed, nullptr);
    return failed ? failed->error : ComputeError{};
  }

  // Writes the inputs by position on one sheet.
  domain::MutationResult put(std::vector<std::pair<std::string_view, std::string_view>> inputs,
                             cell::SheetId sheet = kSheet1) {
    mutation::BatchSetCellsByPosition batch;
    for (auto [a1, input] : inputs) batch.edits.push_back({sheet, at(a1).row, at(a1).col, std::string(input)});
    return applied(std::move(batch));
  }

  CellValue value(std::string_view a1, cell::SheetId sheet = kSheet1) const {
    return state->mirror.value_at(sheet, at(a1).row, at(a1).col);
  }

  // The cell the document binds at the position, read from the document alone.
  std::optional<cell::CellId> doc_cell_id(std::string_view a1, cell::SheetId sheet = kSheet1) const {
    auto txn = state->document.doc->read();
    auto map = doc::sheet_map(txn, state->document.roots.sheets, id_text(sheet.value));
    if (!map) return std::nullopt;
    auto rows = doc::read_string_array(txn, *doc::row_order_array(txn, *map));
    auto cols = doc::read_string_array(txn, *doc::col_order_array(txn, *map));
    if (at(a1).row >= rows.size() || at(a1).col >= cols.size()) return std::nullopt;
    auto grid = txn.get(*map, doc::key::cell_grid).map();
    if (!grid) return std::nullopt;
    const ydoc::Value entry = txn.get(*grid, rows[at(a1).row] + ":" + cols[at(a1).col]);
    const std::string* text = entry.text();
    if (!text) return std::nullopt;
    return cell::CellId(*doc::parse_id_hex(*text));
  }

  std::optional<CellEntry> doc_cell(std::string_view a1, cell::SheetId sheet = kSheet1) const {
    auto id = doc_cell_id(a1, sheet);
    if (!id) return std::nullopt;
    return read_cell_entry(*state->document.doc, state->document.roots, sheet, *id);
  }

  const domain::ChangedCell* changed(const domain::RecalcResult& recalc, std::string_view a1,
                                     cell::SheetId sheet = kSheet1) const {
    for (const domain::ChangedCell& c : recalc.changedCells) {
      if (c.sheetId == id_text(sheet.value) && c.row == at(a1).row && c.col == at(a1).col) return &c;
    }
    return nullptr;
  }

  std::unique_ptr<EngineState> state;
};

}  // namespace zem::core::store::testing
