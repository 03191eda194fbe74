#include "compute/core/crates/compute-document/src/roots.hpp"

#include "compute/core/crates/compute-document/src/hex.hpp"

namespace zem::doc {

DocHandles create_doc_schema() {
  auto doc = std::make_unique<ydoc::Doc>();
  const DocRoots roots = fetch_doc_roots(*doc);
  {
    auto txn = doc->write();
    txn.insert_array(roots.workbook, key::sheet_order);
    for (std::string_view entry : workbook_map_keys) txn.insert_map(roots.workbook, entry);
  }
  return {std::move(doc), roots};
}

DocRoots fetch_doc_roots(ydoc::Doc& doc) {
  const ydoc::MapRef workbook = doc.root_map(key::workbook);
  return {workbook, doc.root_map(key::sheets)};
}

std::optional<ydoc::MapRef> sheet_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex) {
  return txn.get(sheets, sheet_hex).map();
}

std::optional<ydoc::MapRef> sheet_sub_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex,
                                          std::string_view entry) {
  auto sheet = sheet_map(txn, sheets, sheet_hex);
  if (!sheet) return std::nullopt;
  return txn.get(*sheet, entry).map();
}

std::optional<ydoc::MapRef> sheet_cells_map(const ydoc::Txn& txn, ydoc::MapRef sheets, std::string_view sheet_hex) {
  return sheet_sub_map(txn, sheets, sheet_hex, key::cells);
}

std::optional<ydoc::ArrayRef> row_order_array(const ydoc::Txn& txn, ydoc::MapRef sheet) {
  return txn.get(sheet, key::row_order).array();
}

std::optional<ydoc::ArrayRef> col_order_array(const ydoc::Txn& txn, ydoc::MapRef sheet) {
  return txn.get(sheet, key::col_order).array();
}

std::optional<ydoc::ArrayRef> sheet_order_array(const ydoc::Txn& txn, ydoc::MapRef workbook) {
  return txn.get(workbook, key::sheet_order).array();
}

namespace {

class NumberedIdTexts final : public ydoc::AnySequence {
 public:
  ydoc::Any at(std::uint64_t index) const override { return std::string(id_hex(index).view()); }
};

}  // namespace

void insert_numbered_ids(ydoc::WriteTxn& txn, ydoc::ArrayRef order, std::uint32_t index, std::uint64_t first,
                         std::uint32_t count) {
  // Never destroyed: documents may outlive static destruction on detached threads.
  static const auto* texts = new std::shared_ptr<const ydoc::AnySequence>(std::make_shared<const NumberedIdTexts>());
  txn.insert_computed(order, index, *texts, first, count);
}

std::vector<std::string> read_string_array(const ydoc::Txn& txn, ydoc::ArrayRef array) {
  std::vector<std::string> texts;
  texts.reserve(txn.length(array));
  for (const ydoc::Value& element : txn.values(array))
    if (const std::string* text = element.text()) texts.push_back(*text);
  return texts;
}

}  // namespace zem::doc
