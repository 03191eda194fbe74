#pragma once

// A workbook for the structural-change tests: sheet "Data" with 1 to 12 in
// A1:A12, an empty sheet "Other", formulas registered as cell entry
// registers them, and changes applied through the engine's request.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/types/value-types/src/display.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/sheets.hpp"
#include "compute/core/src/mirror/src/write.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "compute/core/src/storage/src/engine/engine_construction.hpp"
#include "compute/core/src/storage/src/structure/apply_structural_change.hpp"
#include "compute/core/src/storage/src/structure/grid_position_lookup.hpp"
#include "compute/core/src/scheduler/src/recalc_driver.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"

namespace zem::value {
inline void PrintTo(const CellValue& value, std::ostream* out) { *out << debug_text(value); }
}  // namespace zem::value

namespace zem::core::store::testing {

using cell::CellId;
using value::CellValue;

inline const cell::SheetId kData(0x10);
inline const cell::SheetId kOther(0x11);

// Positions get identities in the grid index on demand, as the document's
// formula entries name them.
class GridIdentities final : public parser::IdentityLookup {
 public:
  explicit GridIdentities(EngineState& state) : state_(&state) {}
  CellId cell_identity(cell::SheetId sheet, std::uint32_t row, std::uint32_t col) const override {
    return doc::grid_cell_id_at(state_->grid_indexes.at(sheet), row, col);
  }
  std::optional<parser::LineId> row_identity(cell::SheetId sheet, std::uint32_t row) const override {
    doc::ensure_grid_extent(state_->grid_indexes.at(sheet), row, 0);
    return state_->grid_indexes.at(sheet).row_id_at(row);
  }
  std::optional<parser::LineId> column_identity(cell::SheetId sheet, std::uint32_t col) const override {
    doc::ensure_grid_extent(state_->grid_indexes.at(sheet), 0, col);
    return state_->grid_indexes.at(sheet).col_id_at(col);
  }
  std::optional<cell::SheetId> sheet_id_by_name(std::string_view name) const override {
    return state_->mirror.sheet_id_by_name(name);
  }
  std::optional<std::string> sheet_name(cell::SheetId sheet) const override {
    auto name = mirror::sheet_name(state_->mirror, sheet);
    return name ? std::optional<std::string>(*name) : std::nullopt;
  }

 private:
  EngineState* state_;
};

struct Workbook {
  EngineState state;
  MergeCache merges;
  std::vector<ViewportRegistration> viewports;
  std::vector<CellId> formula_cells;

  Workbook() {
    domain::WorkbookSnapshot snapshot;
    snapshot.sheets.push_back({id_text(kData.value), "Data", 12, 4, {}});
    for (std::uint32_t r = 0; r < 12; ++r)
      snapshot.sheets[0].cells.push_back(cell_data(0x1000 + r, r, 0, CellValue::number(r + 1)));
    snapshot.sheets.push_back({id_text(kOther.value), "Other", 4, 4, {}});
    auto built = build_engine_from_snapshot(std::move(snapshot));
    EXPECT_TRUE(built.has_value());
    state = std::move(built->state);
  }

  parser::IdentityFormula normalized(cell::SheetId sheet, std::string_view text) {
    auto formula = parser::parse_formula_normalized(text, GridIdentities(state), sheet);
    EXPECT_TRUE(formula.has_value()) << text;
    return *formula;
  }
  // Entered and evaluated as cell entry does it.
  CellId formula(cell::SheetId sheet, std::uint32_t row, std::uint32_t col, std::string_view text) {
    const CellId id = doc::grid_cell_id_at(state.grid_indexes.at(sheet), row, col);
    mirror::mirror_write_cell(state.mirror, sheet, id, row, col, CellValue(), std::nullopt);
    scheduler::register_formula(state.recalc, state.mirror, id, sheet, std::string(text), false);
    scheduler::full_recalc(state.recalc, state.mirror);
    formula_cells.push_back(id);
    return id;
  }
  std::expected<domain::MutationResult, ComputeError> apply(cell::SheetId sheet,
                                                            const domain::StructureChange& change) {
    return apply_structural_change(state, merges, viewports, sheet, change);
  }

  std::string text_of(CellId id) const {
    const auto* text = state.recalc.formula_texts.find(id);
    return text != nullptr ? text->value : "(no text)";
  }
  CellValue value_of(CellId id) const {
    const CellValue* v = mirror::mirror_value_by_cell_id(state.mirror, id);
    return v != nullptr ? *v : CellValue();
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (CellId id : formula_cells) out.push_back(text_of(id));
    return out;
  }
  std::vector<CellValue> values() const {
    std::vector<CellValue> out;
    for (CellId id : formula_cells) out.push_back(value_of(id));
    return out;
  }

  ydoc::Doc& doc() { return *state.document.doc; }
  ydoc::MapRef sheets() const { return state.document.roots.sheets; }
  std::vector<std::string> order(std::string_view key) {
    const auto txn = doc().read();
    auto map = *doc::sheet_map(txn, sheets(), id_text(kData.value));
    return doc::read_string_array(txn, *txn.get(map, key).array());
  }
  bool has(std::string_view map_name, std::string_view key) {
    const auto txn = doc().read();
    auto map = doc::sheet_sub_map(txn, sheets(), id_text(kData.value), map_name);
    return map && !txn.get(*map, key).absent();
  }
};

}  // namespace zem::core::store::testing
