#include "compute/core/src/storage/src/structure/reregistration.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-graph/src/mutations.hpp"
#include "compute/core/src/eval/src/precedents.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/scheduler/src/recalc_driver.hpp"
#include "compute/core/src/scheduler/src/references.hpp"
#include "compute/core/src/storage/src/structure/feature_shift.hpp"
#include "compute/core/src/storage/src/structure/grid_position_lookup.hpp"
#include "compute/core/src/storage/src/structure/name_refresh.hpp"
#include "compute/core/src/storage/src/structure/tree_shift.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::store {

namespace {

using cell::CellId;
using cell::SheetId;

bool is_name(const mirror::DocMirror& mirror, CellId key) {
  return !mirror.names.name_ids.empty() && mirror.names.name_ids.contains(key);
}

template <class Table>
void erase_keys(Table& table, const std::vector<CellId>& keys) {
  for (CellId key : keys) table.erase(key);
}

// Every formula is visited on each change, so the visits run side by side
// on the worker pool. Cells are rendered and trees moved independently.
constexpr std::size_t kGrain = 2048;

// Texts of formulas without an identity form (refused ones, names) stay as
// they are: they are the only record of those formulas here.
void refresh_formula_texts(EngineState& state) {
  struct Held {
    const mirror::SheetMirror* sheet;
    mirror::SheetMirror::Slot slot;
  };
  std::vector<Held> held;
  state.mirror.for_each_sheet([&](const mirror::SheetMirror& sheet) {
    sheet.for_each_cell([&](mirror::SheetMirror::Slot slot) {
      if (sheet.formula_of(slot) != nullptr) held.push_back({&sheet, slot});
    });
  });
  std::vector<std::string> texts = parallel_map(held.size(), kGrain, [&](std::size_t i) {
    return parser::format_ref_a1(*held[i].sheet->formula_of(held[i].slot), GridPositionLookup(state, held[i].sheet->id),
                                 false);
  });
  for (std::size_t i = 0; i < held.size(); ++i)
    state.recalc.formula_texts.try_emplace(held[i].sheet->id_of(held[i].slot)).first->value = std::move(texts[i]);
}

// The keys of the formulas for which `test` (key, formula) holds, in table
// order; `test` may change the formula.
template <class Test>
std::vector<CellId> formulas_where(scheduler::RecalcState& recalc, Test&& test) {
  std::vector<std::pair<CellId, scheduler::RegisteredFormula*>> entries;
  entries.reserve(recalc.formulas.size());
  for (auto& entry : recalc.formulas) entries.emplace_back(entry.key, &entry.value);
  std::vector<char> holds(entries.size());
  parallel_for(entries.size(), kGrain, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) holds[i] = test(entries[i].first, *entries[i].second);
  });
  std::vector<CellId> keys;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (holds[i]) keys.push_back(entries[i].first);
  return keys;
}

// Cells the change removed leave the scheduler's tables with their formulas;
// their keys come back.
std::vector<CellId> forget_removed_cells(scheduler::RecalcState& recalc, const mirror::DocMirror& mirror) {
  auto removed_cell = [&](CellId key) { return !is_name(mirror, key) && !mirror.find_cell(key); };
  std::vector<CellId> removed =
      formulas_where(recalc, [&](CellId key, const scheduler::RegisteredFormula&) { return removed_cell(key); });
  for (const auto& entry : recalc.formula_texts)
    if (!recalc.formulas.contains(entry.key) && removed_cell(entry.key)) removed.push_back(entry.key);
  erase_keys(recalc.formulas, removed);
  erase_keys(recalc.formula_texts, removed);
  erase_keys(recalc.range_reads, removed);
  return removed;
}

// Moves the tree's positions; the flat program holds positions too, so a
// moved tree is compiled again. Whether the tree moved.
bool shift_formula(scheduler::RegisteredFormula& formula, SheetId sheet, const domain::StructureChange& change) {
  if (!shift_tree_positions(formula.ast, sheet, change)) return false;
  formula = scheduler::RegisteredFormula(std::move(formula.ast), formula.is_dynamic_array);
  return true;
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

// Collects the formula's precedents and read rectangles anew and hands the
// list to `file`; none when the formula has no context sheet. Volatile keys
// are noted for after the batch.
template <class File>
void collect_again(scheduler::RecalcState& recalc, const mirror::DocMirror& mirror, const mirror::GridLookup& grid,
                   CellId key, const parser::ASTNode& tree, std::vector<std::pair<CellId, bool>>& volatility,
                   File&& file) {
  const std::optional<SheetId> sheet = context_sheet(mirror, key);
  if (!sheet) return;
  std::optional<mirror::CellPosition> at = mirror.position_of(*sheet, key);
  scheduler::ReferenceCollection refs =
      scheduler::collect_references(tree, *sheet, mirror, at ? std::optional(at->row) : std::nullopt);
  file(std::move(refs.precedents));
  volatility.emplace_back(key, refs.is_volatile);
  eval::RangeRectSet rects;
  eval::collect_precedents(mirror.sheet_of_cell(key), grid, tree, rects);
  if (rects.empty()) {
    recalc.range_reads.erase(key);
  } else {
    recalc.range_reads.try_emplace(key).first->value = std::vector<graph::RangeKey>(rects.begin(), rects.end());
  }
}

void mark_volatile(graph::DependencyGraph& graph, const std::vector<std::pair<CellId, bool>>& volatility) {
  for (const auto& [key, is_volatile] : volatility) {
    if (is_volatile) {
      graph.volatile_cells.insert(key);
    } else {
      graph.volatile_cells.erase(key);
    }
  }
}

// Everything registered again from its tree, and everything recalculated.
std::expected<domain::RecalcResult, ComputeError> reregister_everything(EngineState& state, SheetId sheet,
                                                                        const domain::StructureChange& change) {
  scheduler::RecalcState& recalc = state.recalc;
  formulas_where(recalc, [&](CellId, scheduler::RegisteredFormula& formula) {
    return shift_formula(formula, sheet, change);
  });
  recalc.graph.clear();
  recalc.range_reads.clear();
  std::vector<std::pair<CellId, bool>> volatility;
  {
    const mirror::MirrorGridLookup grid(state.mirror);
    graph::BatchMutations batch(recalc.graph);
    for (const auto& entry : recalc.formulas) {
      collect_again(recalc, state.mirror, grid, entry.key, entry.value.ast, volatility,
                    [&](graph::PrecedentList list) { batch.set_precedents_fresh(entry.key, std::move(list)); });
    }
  }
  mark_volatile(recalc.graph, volatility);
  return scheduler::full_recalc(recalc, state.mirror);
}

// Whether the formula's list can change with the lines of `sheet`: it holds
// a rectangle there (positions), or a cell the change removed.
bool list_follows_lines(const graph::PrecedentList* list, SheetId sheet, const mirror::DocMirror& mirror,
                        bool deletion) {
  if (list == nullptr) return true;
  for (const graph::Precedent& p : *list) {
    if (p.is_range() ? p.key().sheet == sheet : deletion && !mirror.find_cell(p.cell_id())) return true;
  }
  return false;
}

// What only lines moving can change. A formula keeps its list and its value
// when its list names cells by identity only, all still there, its tree names
// no moved position and its value does not follow positions; the others are
// registered again and recalculated with all that depends on them. Spilled
// arrays and data tables move by position in ways a list does not show, so
// with any of them everything is registered again.
std::expected<domain::RecalcResult, ComputeError> reregister_moved(EngineState& state, SheetId sheet,
                                                                   const domain::StructureChange& change,
                                                                   bool deletion, const std::vector<CellId>& removed) {
  scheduler::RecalcState& recalc = state.recalc;
  const std::vector<CellId> moved = formulas_where(recalc, [&](CellId key, scheduler::RegisteredFormula& formula) {
    const bool follows = list_follows_lines(recalc.graph.precedents_of(key), sheet, state.mirror, deletion);
    // A position on the sheet is a rectangle of the list, unless it is the
    // argument of a function that reads positions only, and those have no
    // flat program: other trees need no walk.
    const bool walk = follows || !formula.program;
    const bool shifted = walk && shift_formula(formula, sheet, change);
    return follows || shifted || is_name(state.mirror, key) || (walk && reveals_position(formula.ast));
  });
  for (CellId key : removed) recalc.graph.remove_cell_from_graph(key);
  std::vector<std::pair<CellId, bool>> volatility;
  {
    const mirror::MirrorGridLookup grid(state.mirror);
    graph::BatchMutations batch(recalc.graph);
    for (CellId key : moved) {
      collect_again(recalc, state.mirror, grid, key, recalc.formulas.find(key)->value.ast, volatility,
                    [&](graph::PrecedentList list) { batch.replace_precedents(key, std::move(list)); });
    }
  }
  mark_volatile(recalc.graph, volatility);
  return scheduler::recalc_dependents(recalc, state.mirror, moved);
}

bool moves_by_position_only(const EngineState& state) {
  if (!state.mirror.data_table_regions.empty()) return false;
  for (const auto& entry : state.recalc.formulas)
    if (entry.value.is_dynamic_array) return false;
  return true;
}

}  // namespace

void pin_line_ranges_before(EngineState& state, const domain::StructureChange& change) {
  const std::optional<Band> band = band_of(change);
  if (!band || band->insert) return;
  // A flat program holds no range.
  formulas_where(state.recalc, [&](CellId, scheduler::RegisteredFormula& formula) {
    return !formula.program && pin_line_range_corners(formula.ast, state.mirror);
  });
}

std::expected<domain::RecalcResult, ComputeError> reregister_all_formulas(EngineState& state, SheetId sheet,
                                                                          const domain::StructureChange& change) {
  const std::optional<Band> band = band_of(change);
  std::vector<CellId> removed;
  if (band && !band->insert) removed = forget_removed_cells(state.recalc, state.mirror);
  refresh_formula_texts(state);
  refresh_name_texts_in_mirror(state);
  if (band && moves_by_position_only(state)) return reregister_moved(state, sheet, change, !band->insert, removed);
  return reregister_everything(state, sheet, change);
}

}  // namespace zem::core::store
