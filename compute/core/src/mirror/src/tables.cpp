#include "compute/core/src/mirror/src/tables.hpp"

#include <algorithm>

namespace zem::core::mirror {

namespace {

template <class T, class Matches>
void replace_or_append(std::vector<T>& list, T item, Matches&& matches) {
  auto at = std::find_if(list.begin(), list.end(), matches);
  if (at != list.end()) {
    *at = std::move(item);
  } else {
    list.push_back(std::move(item));
  }
}

}  // namespace

void mirror_upsert_table(DocMirror& mirror, TableRecord record) {
  domain::TableDef def = table_def_from_record(record);
  std::string name = record.name;
  replace_or_append(mirror.tables, std::move(record),
                    [&](const TableRecord& r) { return table_names_equal(r.name, name); });
  replace_or_append(mirror.table_defs, std::move(def),
                    [&](const domain::TableDef& d) { return table_names_equal(d.name, name); });
}

void mirror_remove_table(DocMirror& mirror, std::string_view name) {
  std::erase_if(mirror.tables, [&](const TableRecord& r) { return table_names_equal(r.name, name); });
  std::erase_if(mirror.table_defs, [&](const domain::TableDef& d) { return table_names_equal(d.name, name); });
}

void mirror_upsert_pivot_def(DocMirror& mirror, domain::PivotTableDef def) {
  std::string name = def.name;
  std::string sheet = def.sheet;
  replace_or_append(mirror.pivot_defs, std::move(def), [&](const domain::PivotTableDef& d) {
    return d.name == name && d.sheet == sheet;
  });
}

}  // namespace zem::core::mirror
