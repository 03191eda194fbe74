#include "compute/api/requests/src/formula_texts.hpp"

#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "compute/core/src/mirror/src/grid_lookup.hpp"

namespace zem::requests {

const std::string* registered_formula(const core::store::EngineState& state, cell::CellId cell) {
  const auto* entry = state.recalc.formula_texts.find(cell);
  return entry ? &entry->value : nullptr;
}

std::optional<std::string> mirror_formula_a1(const core::store::EngineState& state, cell::CellId cell) {
  auto found = state.mirror.find_cell(cell);
  auto sheet = state.mirror.sheet_of_cell(cell);
  if (!found || !sheet) return std::nullopt;
  const parser::IdentityFormula* formula = found->sheet->formula_of(found->slot);
  if (!formula) return std::nullopt;
  return parser::format_ref_a1(*formula, core::mirror::MirrorPositionLookup(state.mirror, *sheet), false);
}

std::optional<std::string> formula_text(const core::store::EngineState& state, cell::CellId cell) {
  if (const std::string* text = registered_formula(state, cell)) return *text;
  return mirror_formula_a1(state, cell);
}

std::string with_equals(std::string_view text) {
  return text.starts_with('=') ? std::string(text) : "=" + std::string(text);
}

}  // namespace zem::requests
