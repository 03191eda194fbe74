#include "compute/core/src/storage/src/sheet/view_store.hpp"

#include "compute/core/src/storage/src/infra/doc_numbers.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"

namespace zem::core::store {

std::pair<std::uint32_t, std::uint32_t> read_frozen_panes(const ydoc::Doc& doc, ydoc::MapRef sheets,
                                                          cell::SheetId sheet) {
  const auto txn = doc.read();
  auto meta = sheet_meta_map(txn, sheets, sheet);
  if (!meta) return {0, 0};
  return {read_count(txn, *meta, meta_key::frozen_rows).value_or(0), read_count(txn, *meta, meta_key::frozen_cols).value_or(0)};
}

domain::ViewOptions read_view_options(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  domain::ViewOptions options;
  const auto txn = doc.read();
  auto meta = sheet_meta_map(txn, sheets, sheet);
  if (!meta) return options;
  const auto flag = [&](std::string_view key, bool& field) {
    field = txn.get(*meta, key).boolean().value_or(field);
  };
  flag("showGridlines", options.showGridlines);
  flag("showRowHeaders", options.showRowHeaders);
  flag("showColumnHeaders", options.showColumnHeaders);
  flag("rightToLeft", options.rightToLeft);
  flag("showFormulas", options.showFormulas);
  flag("showZeroValues", options.showZeroValues);
  options.zoomScale = read_count(txn, *meta, "zoomScale");
  return options;
}

}  // namespace zem::core::store
