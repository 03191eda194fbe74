#include "compute/core/src/mirror/src/sheets.hpp"

#include "compute/core/src/mirror/src/sheet_name_key.hpp"

#include <algorithm>

namespace zem::core::mirror {

void mirror_remove_sheet(DocMirror& mirror, SheetId sheet) {
  std::unique_ptr<SheetMirror> removed = mirror.take_sheet(sheet);
  if (removed == nullptr) return;
  mirror.sheet_ids_by_key.erase(sheet_name_key(removed->name));
}

void mirror_rename_sheet(DocMirror& mirror, SheetId sheet, std::string new_name) {
  SheetMirror* s = mirror.sheet(sheet);
  if (s == nullptr) return;
  mirror.sheet_ids_by_key.erase(sheet_name_key(s->name));
  s->name = std::move(new_name);
  mirror.sheet_ids_by_key[sheet_name_key(s->name)] = sheet;
}

std::vector<std::string> mirror_sheet_names(const DocMirror& mirror) {
  std::vector<const SheetMirror*> sheets;
  mirror.for_each_sheet([&](const SheetMirror& s) { sheets.push_back(&s); });
  std::ranges::sort(sheets, {}, &SheetMirror::registry_slot);
  std::vector<std::string> names;
  names.reserve(sheets.size());
  for (const SheetMirror* s : sheets) names.push_back(s->name);
  return names;
}

}  // namespace zem::core::mirror
