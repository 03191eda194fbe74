#pragma once

// The formulas of a new engine: gathered from the sheets, registered with the
// scheduler together with the defined names, and computed once.

#include <span>
#include <vector>

#include "compute/core/crates/compute-parser/src/normalize_batch.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/mirror/src/snapshot_identities.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "domain-types/src/recalc_result.hpp"
#include "domain-types/src/sheet_snapshot.hpp"

namespace zem::core::store {

using FormulaItem = parser::NormalizedFormula;

// Every cell formula of the sheets, sheet by sheet in list order, repaired on
// the worker pool: the formula text when the cell has one, else its identity
// formula printed in A1 form against the mirror. Cells whose sheet or own
// identity does not read are left out.
std::vector<FormulaItem> collect_formula_items(std::span<const domain::SheetSnapshot> sheets,
                                               const mirror::SnapshotIdentities& identities,
                                               const mirror::DocMirror& mirror);

// Registers a whole batch; cycles are left to the recalculation.
void register_formula_items(scheduler::RecalcState& state, mirror::DocMirror& mirror,
                            std::vector<FormulaItem> items);

// Registers the formula of every defined name the mirror holds: its stored
// expression, else its identity form printed in A1 form.
void register_mirror_defined_names(scheduler::RecalcState& state, const mirror::DocMirror& mirror);

// Evaluates every registered formula in dependency order. Cells caught in a
// cycle get #CIRC! unless they already hold a value.
domain::RecalcResult recalculate_all_formulas(scheduler::RecalcState& state, mirror::DocMirror& mirror);

// Formulas longer than this are kept as text only: their trees would be
// deeper than the walks over them can go.
inline constexpr std::size_t kMaxFormulaLength = 8192;

// Takes the over-long formulas out of the batch; their cells hold #NAME? with
// a message saying why. Gives those cells.
std::vector<scheduler::CellId> set_aside_overlong_formulas(std::vector<FormulaItem>& items, mirror::DocMirror& mirror);

// The cells of registered formulas whose text did not parse, in identity order.
std::vector<scheduler::CellId> unparsed_formula_cells(const scheduler::RecalcState& state);

// Each cell's record with the value it holds now.
std::vector<domain::ChangedCell> changed_cells_as_held(const mirror::DocMirror& mirror,
                                                      std::span<const scheduler::CellId> cells);

}  // namespace zem::core::store
