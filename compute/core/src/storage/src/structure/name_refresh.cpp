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

}  // namespace

void refresh_defined_names_after_structure(EngineState& state) {
  const std::vector<NameItem> items = names_with_references(state.mirror.names);
  if (items.empty()) return;
  ydoc::Doc& doc = *state.document.doc;
  const std::vector<domain::DefinedName> stored = read_defined_names(doc, state.document.roots.workbook);
  cell::SheetId context{};
  bool first = true;
  state.mirror.for_each_sheet([&](const mirror::SheetMirror& sheet) {
    if (first) context = sheet.id;
    first = false;
  });
  for (const NameItem& item : items) {
    // Every reference names its sheet, so the context sheet does not show.
    const GridPositionLookup lookup(state, item.scope.sheet.value_or(context));
    std::string text = parser::format_ref_a1(item.formula, lookup, true);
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

}  // namespace zem::core::store
