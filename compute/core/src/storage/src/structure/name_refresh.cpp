#include "compute/core/src/storage/src/structure/name_refresh.hpp"

#include <string>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/names/defined_names_store.hpp"
#include "compute/core/src/storage/src/structure/grid_position_lookup.hpp"

namespace zem::core::store {

namespace {

struct NameItem {
  mirror::NameScope scope;
  std::string name;  // lower-cased
  parser::IdentityFormula formula;
};

std::vector<NameItem> names_with_references(const mirror::MirrorNames& names) {
  std::vector<NameItem> items;
  for (const auto& scope : names.names_by_scope)
    for (const auto& entry : scope.value)
      if (!entry.value.refers_to.refs.empty()) items.push_back({scope.key, entry.key, entry.value.refers_to});
  return items;
}

bool same_name(std::string_view stored, std::string_view lower) {
  return stored.size() == lower.size() && mirror::ascii_lower(stored) == lower;
}

std::string hex_text(cell::u128 id) { return std::string(doc::id_hex(id).view()); }

// Workbook names are rendered in the context of the first sheet; every
// reference names its sheet, so the context does not show.
cell::SheetId first_sheet(const EngineState& state) {
  cell::SheetId context{};
  bool first = true;
  state.mirror.for_each_sheet([&](const mirror::SheetMirror& sheet) {
    if (first) context = sheet.id;
    first = false;
  });
  return context;
}

// "=" and the name's formula with every reference naming its sheet.
std::string render(const EngineState& state, const mirror::NameScope& scope, const parser::IdentityFormula& formula,
                   cell::SheetId workbook_context) {
  return parser::format_ref_a1(formula, GridPositionLookup(state, scope.sheet.value_or(workbook_context)), true);
}

}  // namespace

void refresh_defined_names_after_structure(EngineState& state) {
  const std::vector<NameItem> items = names_with_references(state.mirror.names);
  if (items.empty()) return;
  ydoc::Doc& doc = *state.document.doc;
  const std::vector<domain::DefinedName> stored = read_defined_names(doc, state.document.roots.workbook);
  const cell::SheetId context = first_sheet(state);
  for (const NameItem& item : items) {
    std::string text = render(state, item.scope, item.formula, context);
    if (!text.empty() && text.front() == '=') text.erase(0, 1);
    std::optional<std::string> scope;
    if (item.scope.sheet) scope = hex_text(item.scope.sheet->value);
    const domain::DefinedName* match = nullptr;
    for (const domain::DefinedName& record : stored) {
      if (same_name(record.name, item.name) && record.scope == scope) {
        match = &record;
        break;
      }
    }
    domain::DefinedName record;
    if (match != nullptr) {
      record = *match;
    } else {
      record.id = hex_text(state.grid_identities->draw());
      record.name = item.name;
    }
    record.refersTo = std::move(text);
    record.scope = std::move(scope);
    write_defined_name(doc, state.document.roots.workbook, record);
  }
}

void refresh_name_texts_in_mirror(EngineState& state) {
  const cell::SheetId context = first_sheet(state);
  for (auto& scope : state.mirror.names.names_by_scope)
    for (auto& entry : scope.value) {
      domain::NamedRangeDef& definition = entry.value;
      if (definition.refers_to.refs.empty()) continue;
      std::string text = render(state, scope.key, definition.refers_to, context);
      if (auto node = mirror::mirror_find_defined_name(state.mirror.names, scope.key, entry.key))
        if (auto* registered = state.recalc.formula_texts.find(*node)) registered->value = text;
      definition.raw_expression = std::move(text);
    }
}

}  // namespace zem::core::store
