#include "compute/core/src/scheduler/src/resolvers.hpp"

#include <algorithm>

#include "compute/core/src/mirror/src/write.hpp"

namespace zem::core::scheduler {

CellId cell_id_at_or_create(mirror::DocMirror& mirror, CellIdAllocator& ids, SheetId sheet, std::uint32_t row,
                            std::uint32_t col) {
  if (std::optional<CellId> existing = mirror.cell_id_at(sheet, row, col)) return *existing;
  const CellId id(ids.draw());
  enter_new_cell(mirror, sheet, row, col, id);
  return id;
}

void enter_new_cell(mirror::DocMirror& mirror, SheetId sheet, std::uint32_t row, std::uint32_t col, CellId id) {
  if (!mirror.projections.projection_at(sheet, row, col)) {
    mirror::mirror_insert_cell(mirror, sheet, id, row, col, mirror::MirrorCell{});
    return;
  }
  // Inside a spilled array: the record joins the sheet and its indexes while
  // the array's element stays in the slot.
  if (mirror::SheetMirror* s = mirror.sheet(sheet)) {
    mirror::CellRef ref = mirror.record_for_write(*s, id);
    s->place(ref.slot, row, col);
    s->used_rows = std::max(s->used_rows, row + 1);
    s->used_cols = std::max(s->used_cols, col + 1);
  }
}

std::optional<SheetId> resolve_sheet_name(const mirror::DocMirror& mirror, std::string_view name) {
  if (std::optional<SheetId> found = mirror.sheet_id_by_name(name)) return found;
  if (name.size() < 2 || name.front() != '\'' || name.back() != '\'') return std::nullopt;
  std::string unquoted;
  for (std::size_t i = 1; i + 1 < name.size(); ++i) {
    unquoted += name[i];
    if (name[i] == '\'' && name[i + 1] == '\'') ++i;
  }
  return mirror.sheet_id_by_name(unquoted);
}

parser::RefTarget RegistrationParseContext::resolve_cell(SheetId sheet, std::uint32_t row, std::uint32_t col) const {
  if (std::optional<CellId> id = mirror_.cell_id_at(sheet, row, col)) return parser::Resolved{*id};
  return parser::Positional{sheet, row, col};
}

std::optional<std::string> RegistrationResolver::sheet_name(SheetId sheet) const {
  const mirror::SheetMirror* s = mirror_.sheet(sheet);
  if (s == nullptr) return std::nullopt;
  return s->name;
}

}  // namespace zem::core::scheduler
