#pragma once

// How every change of cell contents ends: the inputs applied to the
// registrations, the dependents recalculated, the result completed and kept
// as the pending patch, and the pending patch encoded for the viewports.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/compute-wire/src/cell_patch.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

// One cell input of a batch.
struct CellWrite {
  cell::SheetId sheet;
  cell::CellId cell;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::string input;
};

// A sheet's child map (`name`), inside the caller's transaction; never created.
std::optional<ydoc::MapRef> sheet_child_map(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet,
                                            std::string_view name);

// One written cell: its input applied, then it and what it broke recalculated.
std::expected<domain::RecalcResult, ComputeError> recalc_after_write(EngineState& state, cell::SheetId sheet,
                                                                     cell::CellId cell, std::uint32_t row,
                                                                     std::uint32_t col, std::string_view input);

// Every input applied in order, then one recalculation over all of them.
std::expected<domain::RecalcResult, ComputeError> recalc_after_cell_writes(EngineState& state,
                                                                           std::span<const CellWrite> writes,
                                                                           bool skip_cycle_check);

// Keeps a copy of the result as the pending patch, replacing an unsent one.
void complete_recalc_result(EngineState& state, domain::RecalcResult& result);

// The pending patch encoded for the registered viewports, which empties it;
// two zero bytes when nothing is pending.
std::string build_changed_cells_patch(EngineState& state);
// The changed cells of each touched sheet, in order of first appearance,
// one entry per viewport of that sheet holding those inside its rectangle.
std::string encode_changed_cells_patch(const domain::RecalcResult& result, const ViewportRegistry& viewports);

// Takes the remembered old value of each changed cell that reports none.
void fill_old_values(domain::RecalcResult& result, FlatMap<cell::CellId, value::CellValue>& old_values);

// The text that enters the value again: a number in shortest plain decimal,
// a text as itself, TRUE or FALSE, and nothing for the rest.
std::string value_input_text(const value::CellValue& value);

}  // namespace zem::core::store
