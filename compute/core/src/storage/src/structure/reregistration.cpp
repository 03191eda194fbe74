#include "compute/core/src/storage/src/structure/reregistration.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-graph/src/mutations.hpp"
#include "compute/core/src/eval/src/precedents.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/scheduler/src/references.hpp"
#include "compute/core/src/storage/src/structure/grid_position_lookup.hpp"
#include "compute/core/src/storage/src/structure/recalculate_all.hpp"
#include "compute/core/src/storage/src/structure/tree_shift.hpp"

namespace zem::core::store {

namespace {

using cell::CellId;
using cell::SheetId;

bool is_name(const mirror::DocMirror& mirror, CellId key) { return mirror.names.name_ids.contains(key); }

template <class Table>
void erase_keys(Table& table, const std::vector<CellId>& keys) {
  for (CellId key : keys) table.erase(key);
}

// Cells the change removed leave the scheduler's tables with their formulas.
void forget_removed_cells(scheduler::RecalcState& recalc, const mirror::DocMirror& mirror) {
  std::vector<CellId> removed;
  auto note = [&](CellId key) {
    if (!is_name(mirror, key) && !mirror.find_cell(key)) removed.push_back(key);
  };
  for (const auto& entry : recalc.formulas) note(entry.key);
  for (const auto& entry : recalc.formula_texts)
    if (!recalc.formulas.contains(entry.key)) note(entry.key);
  erase_keys(recalc.formulas, removed);
  erase_keys(recalc.formula_texts, removed);
  erase_keys(recalc.range_reads, removed);
}

// Texts of formulas without an identity form (refused ones, names) stay as
// they are: they are the only record of those formulas here.
void refresh_formula_texts(EngineState& state) {
  state.mirror.for_each_sheet([&](const mirror::SheetMirror& sheet) {
    const GridPositionLookup lookup(state, sheet.id);
    sheet.for_each_cell([&](mirror::SheetMirror::Slot slot) {
      const parser::IdentityFormula* formula = sheet.formula_of(slot);
      if (formula == nullptr) return;
      state.recalc.formula_texts.try_emplace(sheet.id_of(slot)).first->value =
          parser::format_ref_a1(*formula, lookup, false);
    });
  });
}

void shift_trees(scheduler::RecalcState& recalc, SheetId sheet, const domain::StructureChange& change) {
  for (auto& entry : recalc.formulas) {
    scheduler::RegisteredFormula& formula = entry.value;
    if (!shift_tree_positions(formula.ast, sheet, change)) continue;
    // The flat program holds positions too: compiled again from the moved tree.
    formula = scheduler::RegisteredFormula(std::move(formula.ast), formula.is_dynamic_array);
  }
}

// The sheet a formula's references without a sheet name: a cell's own, a
// sheet-level name's sheet while the name is defined there, else none (the
// nil sheet for names).
std::optional<SheetId> context_sheet(const mirror::DocMirror& mirror, CellId key) {
  const auto* name = mirror.names.name_keys_by_id.find(key);
  if (name == nullptr) return mirror.sheet_of_cell(key);
  const mirror::NameKey& named = name->value;
  if (named.scope.sheet && mirror::mirror_find_defined_name(mirror.names, named.scope, named.name))
    return *named.scope.sheet;
  return SheetId();
}

void rebuild_graph(scheduler::RecalcState& recalc, const mirror::DocMirror& mirror) {
  recalc.graph.clear();
  recalc.range_reads.clear();
  std::vector<CellId> volatile_keys;
  const mirror::MirrorGridLookup grid(mirror);
  {
    graph::BatchMutations batch(recalc.graph);
    for (const auto& entry : recalc.formulas) {
      const CellId key = entry.key;
      const std::optional<SheetId> sheet = context_sheet(mirror, key);
      if (!sheet) continue;
      const parser::ASTNode& tree = entry.value.ast;
      std::optional<mirror::CellPosition> at = mirror.position_of(*sheet, key);
      scheduler::ReferenceCollection refs =
          scheduler::collect_references(tree, *sheet, mirror, at ? std::optional(at->row) : std::nullopt);
      batch.set_precedents_fresh(key, std::move(refs.precedents));
      if (refs.is_volatile) volatile_keys.push_back(key);
      eval::RangeRectSet rects;
      eval::collect_precedents(mirror.sheet_of_cell(key), grid, tree, rects);
      if (!rects.empty())
        recalc.range_reads.try_emplace(key).first->value = std::vector<graph::RangeKey>(rects.begin(), rects.end());
    }
  }
  for (CellId key : volatile_keys) recalc.graph.volatile_cells.insert(key);
}

}  // namespace

std::expected<domain::RecalcResult, ComputeError> reregister_all_formulas(EngineState& state, SheetId sheet,
                                                                          const domain::StructureChange& change) {
  forget_removed_cells(state.recalc, state.mirror);
  refresh_formula_texts(state);
  shift_trees(state.recalc, sheet, change);
  rebuild_graph(state.recalc, state.mirror);
  return recalculate_all(state.recalc, state.mirror);
}

}  // namespace zem::core::store
