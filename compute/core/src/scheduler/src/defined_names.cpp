#include "compute/core/src/scheduler/src/defined_names.hpp"

#include <utility>
#include <vector>

#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/src/mirror/src/sheets.hpp"
#include "compute/core/src/scheduler/src/references.hpp"
#include "compute/core/src/scheduler/src/resolvers.hpp"

namespace zem::core::scheduler {

void register_named_range(RecalcState& state, mirror::DocMirror& mirror, std::string name,
                          const domain::NamedRangeDef& definition) {
  mirror::mirror_upsert_defined_name(mirror.names, definition.scope, name, definition);
  register_defined_name_formula(state, mirror, definition.scope, name, definition.raw_expression);
}

void register_defined_name_formula(RecalcState& state, const mirror::DocMirror& mirror,
                                   const domain::NamedRangeScope& scope, std::string_view name,
                                   const std::optional<std::string>& formula) {
  const std::optional<mirror::NameId> node = mirror::mirror_find_defined_name(mirror.names, scope, name);
  if (!node || !formula || formula->empty()) return;
  const std::string text = formula->starts_with('=') ? *formula : "=" + *formula;
  std::string normalized = parser::normalize_expression(text, mirror::mirror_sheet_names(mirror));
  const SheetId sheet = scope.sheet.value_or(SheetId(0));
  RegistrationParseContext context(mirror, sheet);
  auto parsed = parser::parse_formula(normalized, &context);
  if (!parsed) return;
  ReferenceCollection refs = collect_references(parsed->expr, sheet, mirror, std::nullopt);
  state.graph.remove_precedents(*node);
  state.graph.set_precedents(*node, std::move(refs.precedents), true);
  if (refs.is_volatile) {
    state.graph.volatile_cells.insert(*node);
  } else {
    state.graph.volatile_cells.erase(*node);
  }
  state.formulas.try_emplace(*node).first->value = RegisteredFormula{std::move(parsed->expr), false};
  state.formula_texts.try_emplace(*node).first->value = std::move(normalized);
}

void unregister_defined_name(RecalcState& state, mirror::DocMirror& mirror, std::string_view name) {
  const std::string lower = mirror::ascii_lower(name);
  std::vector<domain::NamedRangeScope> scopes;
  for (const auto& entry : mirror.names.names_by_scope)
    if (entry.value.contains(lower)) scopes.push_back(entry.key);
  for (const domain::NamedRangeScope& scope : scopes) {
    if (auto node = mirror::mirror_find_defined_name(mirror.names, scope, lower)) {
      state.graph.remove_cell_from_graph(*node);
      state.formulas.erase(*node);
      state.formula_texts.erase(*node);
    }
  }
  for (const domain::NamedRangeScope& scope : scopes) mirror::mirror_remove_defined_name(mirror.names, scope, lower);
}

}  // namespace zem::core::scheduler
