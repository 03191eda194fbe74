#include "compute/core/src/mirror/src/sheets.hpp"

#include "compute/core/src/mirror/src/sheet_name_key.hpp"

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

}  // namespace zem::core::mirror
