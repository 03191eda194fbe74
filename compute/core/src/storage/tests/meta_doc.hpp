#pragma once

// A workbook whose sheets carry the given meta entries, for the meta store tests.

#include <string>
#include <vector>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"

namespace zem::core::store {

struct MetaDoc {
  doc::DocHandles handles = doc::create_doc_schema();

  // Adds the sheet to "sheetOrder" and gives it a meta map.
  cell::SheetId add_sheet(doc::u128 id, DocEntries meta) {
    auto txn = handles.doc->write();
    auto order = *doc::sheet_order_array(txn, handles.roots.workbook);
    txn.push(order, {std::string(doc::id_hex(id).view())});
    const ydoc::MapRef sheet = txn.insert_map(handles.roots.sheets, doc::id_hex(id));
    txn.insert_map(sheet, doc::key::meta, std::move(meta));
    return cell::SheetId(id);
  }
  cell::SheetId add_named(doc::u128 id, std::string name) { return add_sheet(id, {{"name", std::move(name)}}); }
  ydoc::Value meta_entry(cell::SheetId sheet, std::string_view key) {
    const auto txn = handles.doc->read();
    auto meta = doc::sheet_sub_map(txn, handles.roots.sheets, doc::id_hex(sheet.value), doc::key::meta);
    return txn.get(*meta, key);
  }
  std::vector<std::string> order() {
    const auto txn = handles.doc->read();
    return doc::read_string_array(txn, *doc::sheet_order_array(txn, handles.roots.workbook));
  }
  std::vector<std::uint8_t> state() { return handles.doc->read().encode_state_vector(); }
};

}  // namespace zem::core::store
