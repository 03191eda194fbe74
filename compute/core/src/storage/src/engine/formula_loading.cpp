#include "compute/core/src/storage/src/engine/formula_loading.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "compute/core/src/mirror/src/grid_lookup.hpp"
#include "compute/core/src/mirror/src/results.hpp"
#include "compute/core/src/scheduler/src/changed_cells.hpp"
#include "compute/core/src/scheduler/src/defined_names.hpp"
#include "compute/core/src/scheduler/src/evaluate_affected.hpp"
#include "compute/core/src/scheduler/src/registration.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem::core::store {

namespace {

using scheduler::CellId;

// The pass gives up on what is left after this long, as every full pass does.
constexpr std::chrono::seconds kRecalcBudget(30);

std::optional<std::string> formula_text(const domain::CellData& cell, const mirror::DocMirror& mirror,
                                        cell::SheetId sheet) {
  if (cell.formula) return parser::repair_stored_formula(*cell.formula);
  if (cell.identityFormula && !cell.identityFormula->template_text.empty()) {
    return parser::format_ref_a1(*cell.identityFormula, mirror::MirrorPositionLookup(mirror, sheet), false);
  }
  return std::nullopt;
}

// A name's formula as registration takes it: the expression it was entered
// with, else its identity form printed against the name's sheet.
std::optional<std::string> defined_name_text(const domain::NamedRangeDef& def, const mirror::DocMirror& mirror) {
  if (def.raw_expression && def.raw_expression->size() > kMaxFormulaLength) return std::nullopt;
  if (def.raw_expression && !def.raw_expression->empty()) return def.raw_expression;
  if (def.refers_to.template_text.empty()) return std::nullopt;
  const mirror::MirrorPositionLookup lookup(mirror, def.scope.sheet.value_or(cell::SheetId(0)));
  return parser::format_ref_a1(def.refers_to, lookup, true);
}

// The cells of a cycle, seeded with 0 where they hold nothing, evaluated once
// in sheet, row and column order.
void evaluate_cycles_once(const scheduler::RecalcState& state, mirror::DocMirror& mirror, std::vector<CellId> cells,
                          scheduler::LevelOutput& out, scheduler::PassCaches& caches, domain::RecalcMetrics& metrics) {
  std::ranges::sort(cells, [&](CellId a, CellId b) {
    auto place = [&](CellId c) {
      const auto at = mirror::cell_position(mirror, c);
      const auto sheet = mirror.sheet_of_cell(c);
      return std::tuple(sheet ? sheet->value : ~cell::u128(0), at ? at->row : ~0u, at ? at->col : ~0u, c.value);
    };
    return place(a) < place(b);
  });
  for (CellId c : cells) {
    const value::CellValue* held = mirror::cell_value_by_id(mirror, c);
    if (held == nullptr || held->is_null()) mirror::mirror_store_result(mirror, c, value::CellValue::number(0));
  }
  for (CellId c : cells) scheduler::evaluate_level_sequential(state, mirror, std::span(&c, 1), out, caches, metrics);
  metrics.hasCircularRefs = true;
  metrics.circularCellCount = std::uint32_t(cells.size());
}

// Each cell keeps the place of its first record and takes its last value.
void merge_later_values(std::vector<domain::ChangedCell>& changed, std::vector<domain::ChangedCell> later) {
  FlatMap<std::string, std::size_t> at;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (auto [entry, added] = at.try_emplace(changed[i].cellId); added) entry->value = i;
  }
  for (domain::ChangedCell& record : later) {
    if (const auto* found = at.find(record.cellId)) {
      changed[found->value] = std::move(record);
    } else {
      at.try_emplace(record.cellId).first->value = changed.size();
      changed.push_back(std::move(record));
    }
  }
}

}  // namespace

std::vector<FormulaItem> collect_formula_items(std::span<const domain::SheetSnapshot> sheets,
                                               const mirror::SnapshotIdentities& identities,
                                               const mirror::DocMirror& mirror) {
  // Stretches of cells in list order, so that one large sheet is shared out too.
  constexpr std::size_t kStretch = 4096;
  struct Stretch {
    std::size_t sheet, begin, end;
  };
  std::vector<Stretch> stretches;
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    if (!identities.sheets[s].id) continue;
    const std::size_t count = sheets[s].cells.size();
    for (std::size_t b = 0; b < count; b += kStretch) stretches.push_back({s, b, std::min(count, b + kStretch)});
  }
  const auto per_stretch = parallel_map(stretches.size(), 1, [&](std::size_t k) {
    std::vector<FormulaItem> items;
    const Stretch& stretch = stretches[k];
    const mirror::SheetIdentities& ids = identities.sheets[stretch.sheet];
    const std::vector<domain::CellData>& cells = sheets[stretch.sheet].cells;
    for (std::size_t i = stretch.begin; i < stretch.end; ++i) {
      if (!cells[i].formula && !cells[i].identityFormula) continue;
      if (ids.error_at(i) != nullptr) continue;
      if (auto text = formula_text(cells[i], mirror, *ids.id)) {
        items.push_back({*ids.id, ids.cells[i].id(), std::move(*text)});
      }
    }
    return items;
  });
  std::size_t total = 0;
  for (const auto& items : per_stretch) total += items.size();
  std::vector<FormulaItem> all;
  all.reserve(total);
  for (const auto& items : per_stretch) std::ranges::move(items, std::back_inserter(all));
  return all;
}

void register_formula_items(scheduler::RecalcState& state, mirror::DocMirror& mirror, std::vector<FormulaItem> items) {
  for (FormulaItem& item : items) {
    scheduler::register_formula(state, mirror, item.cell, item.sheet, std::move(item.formula), true);
  }
}

void register_mirror_defined_names(scheduler::RecalcState& state, const mirror::DocMirror& mirror) {
  for (const auto& [scope, names] : mirror.names.names_by_scope) {
    for (const auto& [lower, def] : names) {
      scheduler::register_defined_name_formula(state, mirror, scope, def.name, defined_name_text(def, mirror));
    }
  }
}

domain::RecalcResult recalculate_all_formulas(scheduler::RecalcState& state, mirror::DocMirror& mirror) {
  std::vector<CellId> cells;
  cells.reserve(state.formulas.size());
  for (const auto& entry : state.formulas) cells.push_back(entry.key);
  // The hash order of the table must not decide the order of equal levels.
  std::ranges::sort(cells, {}, [](CellId c) { return c.value; });
  scheduler::clear_pass_caches();
  scheduler::PassCaches caches;
  domain::RecalcResult result;
  result.metrics.maxDepsPerCell = state.graph.max_deps_per_cell;
  result.metrics.totalDepEdges = state.graph.total_dep_edges;
  const auto deadline = std::chrono::steady_clock::now() + kRecalcBudget;
  scheduler::AffectedOutput evaluated =
      scheduler::evaluate_affected(state, mirror, cells, deadline, caches, result.metrics);
  if (!evaluated.circular.empty()) {
    // What reads a cycle was evaluated before it: once the cycle holds its
    // values, everything else is evaluated again and reports its last value.
    scheduler::clear_pass_caches();
    FlatSet<CellId> circular;
    for (CellId c : evaluated.circular) circular.insert(c);
    evaluate_cycles_once(state, mirror, std::move(evaluated.circular), evaluated.out, caches, result.metrics);
    std::erase_if(cells, [&](CellId c) { return circular.contains(c); });
    scheduler::clear_pass_caches();
    scheduler::PassCaches again_caches;
    domain::RecalcMetrics again_metrics;
    scheduler::AffectedOutput again =
        scheduler::evaluate_affected(state, mirror, cells, deadline, again_caches, again_metrics);
    merge_later_values(evaluated.out.changed, std::move(again.out.changed));
    std::ranges::move(again.out.errors, std::back_inserter(evaluated.out.errors));
    std::ranges::move(again.out.projections, std::back_inserter(evaluated.out.projections));
  }
  result.changedCells = std::move(evaluated.out.changed);
  result.projectionChanges = std::move(evaluated.out.projections);
  result.errors = std::move(evaluated.out.errors);
  return result;
}

std::vector<CellId> set_aside_overlong_formulas(std::vector<FormulaItem>& items, mirror::DocMirror& mirror) {
  std::vector<CellId> cells;
  std::erase_if(items, [&](const FormulaItem& item) {
    if (item.formula.size() <= kMaxFormulaLength) return false;
    const std::string message = fmt::format("formula is longer than {} characters", kMaxFormulaLength);
    mirror::mirror_store_result(mirror, item.cell, value::CellValue::error(value::CellErrorKind::Name, message));
    cells.push_back(item.cell);
    return true;
  });
  return cells;
}

std::vector<CellId> unparsed_formula_cells(const scheduler::RecalcState& state) {
  std::vector<CellId> cells;
  // Every text with a tree, as in a workbook that parses throughout: nothing to look for.
  if (state.formula_texts.size() == state.formulas.size()) return cells;
  for (const auto& entry : state.formula_texts) {
    if (!state.formulas.contains(entry.key)) cells.push_back(entry.key);
  }
  std::ranges::sort(cells, {}, [](CellId c) { return c.value; });
  return cells;
}

std::vector<domain::ChangedCell> changed_cells_as_held(const mirror::DocMirror& mirror, std::span<const CellId> cells) {
  std::vector<domain::ChangedCell> changed;
  for (CellId c : cells) {
    const value::CellValue* held = mirror::cell_value_by_id(mirror, c);
    if (held == nullptr) continue;
    if (auto record = scheduler::make_changed_cell(mirror, c, *held)) changed.push_back(std::move(*record));
  }
  return changed;
}

}  // namespace zem::core::store
