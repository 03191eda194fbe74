#include "compute/core/src/storage/src/engine/formula_loading.hpp"

#include "compute/core/src/scheduler/src/parallel_registration.hpp"
#include "compute/core/src/scheduler/src/recalc_driver.hpp"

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
  std::vector<scheduler::FormulaItem> batch;
  batch.reserve(items.size());
  for (FormulaItem& item : items) batch.push_back({item.cell, item.sheet, std::move(item.formula)});
  scheduler::register_formulas_parallel(state, mirror, std::move(batch));
}

void register_mirror_defined_names(scheduler::RecalcState& state, const mirror::DocMirror& mirror) {
  for (const auto& [scope, names] : mirror.names.names_by_scope) {
    for (const auto& [lower, def] : names) {
      scheduler::register_defined_name_formula(state, mirror, scope, def.name, defined_name_text(def, mirror));
    }
  }
}

domain::RecalcResult recalculate_all_formulas(scheduler::RecalcState& state, mirror::DocMirror& mirror) {
  return scheduler::full_recalc(state, mirror);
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
