// A document that arrives from elsewhere, in two updates (a 4-byte
// little-endian length, the first update, then the second), observed while it
// is applied and then read through the schema lookups: whatever its shape, the
// observers and readers must neither fail nor stop.

#include <cstddef>
#include <cstdint>
#include <span>

#include "compute/core/crates/compute-document/src/cell_value_codec.hpp"
#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/identity.hpp"
#include "compute/core/crates/compute-document/src/observe.hpp"

namespace {

using namespace zem;

void apply(ydoc::Doc& doc, std::span<const std::uint8_t> bytes) {
  auto update = ydoc::decode_update(bytes);
  if (!update) return;
  auto txn = doc.write();
  (void)txn.apply(std::move(*update));
}

void read_sheets(const ydoc::Doc& doc, const doc::DocRoots& roots) {
  auto txn = doc.read();
  if (auto order = doc::sheet_order_array(txn, roots.workbook)) (void)doc::read_string_array(txn, *order);
  auto generator = std::make_shared<doc::IdentityGenerator>(0, 1);
  for (const auto& [key, value] : txn.entries(roots.sheets)) {
    auto sheet = value.map();
    if (!sheet) continue;
    auto rows = doc::row_order_array(txn, *sheet);
    auto cols = doc::col_order_array(txn, *sheet);
    const auto row_texts = rows ? doc::read_string_array(txn, *rows) : std::vector<std::string>{};
    const auto col_texts = cols ? doc::read_string_array(txn, *cols) : std::vector<std::string>{};
    (void)doc::grid_index_from_order(doc::SheetId(doc::parse_id_hex(key).value_or(0)), row_texts, col_texts, generator);
    if (auto cells = doc::sheet_cells_map(txn, roots.sheets, key))
      for (const auto& [cell_key, cell] : txn.entries(*cells))
        if (auto map = cell.map()) (void)doc::read_cell_value(txn, *map);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t first = std::size_t(data[0]) | std::size_t(data[1]) << 8 | std::size_t(data[2]) << 16 |
                            std::size_t(data[3]) << 24;
  std::span<const std::uint8_t> rest(data + 4, size - 4);
  if (first > rest.size()) return 0;
  ydoc::Doc doc(1);
  const doc::DocRoots roots = doc::fetch_doc_roots(doc);
  doc::ObserverContext context{std::make_shared<doc::DocChangeLog>(), std::make_shared<doc::ObserverMute>(0)};
  doc::DocObservers observers = doc::register_doc_observers(doc, roots, context);
  apply(doc, rest.first(first));
  (void)doc::take_doc_changes(*context.log);
  apply(doc, rest.subspan(first));
  (void)doc::take_doc_changes(*context.log);
  read_sheets(doc, roots);
  return 0;
}
