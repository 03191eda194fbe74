#include "compute/core/src/storage/src/workbook_theme.hpp"

#include "domain-types/src/theme_json.hpp"

namespace zem::core::store {

domain::ThemeColorMap read_workbook_theme(const ydoc::Doc& doc, doc::DocRoots roots) {
  auto txn = doc.read();
  auto theme = txn.get(roots.workbook, "theme").map();
  if (!theme) return {};
  const ydoc::Value data = txn.get(*theme, "data");
  const std::string* stored = data.text();
  if (!stored) return {};
  return domain::theme_color_map_of_text(*stored);
}

}  // namespace zem::core::store
