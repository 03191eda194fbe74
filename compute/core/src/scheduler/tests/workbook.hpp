#pragma once

// A workbook in a mirror driven as the engine drives it: inputs entered
// through cell input application, the affected cells evaluated in order, and
// values read back.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "compute/core/crates/types/value-types/src/display.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/sheet_load.hpp"
#include "compute/core/src/scheduler/src/cell_input.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/evaluate_affected.hpp"
#include "compute/core/src/scheduler/src/recalc_driver.hpp"
#include "compute/core/src/scheduler/src/resolvers.hpp"

namespace zem::value {
inline void PrintTo(const CellValue& value, std::ostream* out) { *out << debug_text(value); }
}  // namespace zem::value

namespace zem::core::scheduler::testing {

using value::CellErrorKind;
using value::CellValue;

inline const SheetId kSheet1(0xAB, 1);
inline const SheetId kData(0xAB, 2);

inline mirror::CellPosition at(std::string_view a1) { return mirror::a1_cell_to_position(a1).value(); }
inline CellValue num(double x) { return CellValue::number(x); }
inline CellValue txt(std::string_view s) { return CellValue::text(s); }

class Workbook {
 public:
  Workbook() {
    EXPECT_TRUE(mirror::load_sheet(mirror, {kSheet1, "Sheet1", 0, 0, {}}).has_value());
    EXPECT_TRUE(mirror::load_sheet(mirror, {kData, "Data", 0, 0, {}}).has_value());
  }

  CellId cell(std::string_view a1, SheetId sheet = kSheet1) {
    const mirror::CellPosition p = at(a1);
    return cell_id_at_or_create(mirror, *state.cell_ids, sheet, p.row, p.col);
  }
  CellId put(std::uint32_t row, std::uint32_t col, std::string_view input, SheetId sheet = kSheet1,
             bool skip_cycle_check = false) {
    const CellId id = cell_id_at_or_create(mirror, *state.cell_ids, sheet, row, col);
    std::vector<CellId> broken = apply_cell_edits(state, mirror, sheet, id, row, col, input, skip_cycle_check);
    edited.push_back(id);
    edited.insert(edited.end(), broken.begin(), broken.end());
    return id;
  }
  CellId enter(std::string_view a1, std::string_view input, SheetId sheet = kSheet1) {
    const mirror::CellPosition p = at(a1);
    return put(p.row, p.col, input, sheet);
  }

  // The pass over everything the entries since the last one affect.
  AffectedOutput recalc(Deadline deadline = std::chrono::steady_clock::now() + std::chrono::hours(24)) {
    const std::vector<CellId> order = order_affected_cells(state.graph, edited, mirror);
    edited.clear();
    clear_pass_caches();
    PassCaches caches;
    metrics = {};
    return evaluate_affected(state, mirror, order, deadline, caches, metrics);
  }

  // Full recalculation; the entries since the last pass are not needed for it.
  domain::RecalcResult full(const RecalcOptions& options = {}) {
    edited.clear();
    return full_recalc(state, mirror, options);
  }
  // Recalculation of what the entries since the last pass affect.
  domain::RecalcResult dependents() {
    const std::vector<CellId> changed = std::move(edited);
    edited.clear();
    return recalc_dependents(state, mirror, changed);
  }

  CellValue value(std::string_view a1, SheetId sheet = kSheet1) const {
    const mirror::CellPosition p = at(a1);
    const CellValue* v = mirror::cell_value_at(mirror, sheet, p.row, p.col);
    return v != nullptr ? *v : CellValue();
  }

  RecalcState state;
  mirror::DocMirror mirror;
  std::vector<CellId> edited;
  domain::RecalcMetrics metrics;
};

}  // namespace zem::core::scheduler::testing
