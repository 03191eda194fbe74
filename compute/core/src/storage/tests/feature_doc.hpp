#pragma once

// One sheet written from a snapshot, for the tests of the per-sheet feature
// stores: its line identities, its cells and its feature maps at hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/storage.hpp"
#include "domain-types/src/doc_map.hpp"
#include "compute/core/src/storage/tests/snapshot_support.hpp"

namespace zem::core::store {

struct FeatureDoc {
  doc::DocHandles handles = doc::create_doc_schema();
  cell::SheetId sheet{0x5};
  std::vector<std::string> rows;
  std::vector<std::string> cols;

  FeatureDoc(std::uint32_t row_count, std::uint32_t col_count, std::vector<domain::CellData> cells = {}) {
    std::vector<domain::SheetSnapshot> sheets = {{id_text(sheet.value), "Data", row_count, col_count, std::move(cells)}};
    EXPECT_TRUE(write_snapshot_to_doc(handles, sheets).has_value());
    const auto txn = handles.doc->read();
    auto map = *doc::sheet_map(txn, handles.roots.sheets, hex());
    rows = doc::read_string_array(txn, *doc::row_order_array(txn, map));
    cols = doc::read_string_array(txn, *doc::col_order_array(txn, map));
  }
  ydoc::Doc& doc() { return *handles.doc; }
  ydoc::MapRef sheets() const { return handles.roots.sheets; }
  std::string hex() const { return id_text(sheet.value); }
  std::string key(std::uint32_t row, std::uint32_t col) const { return rows[row] + ":" + cols[col]; }

  // A feature map of the sheet, or its entry under `key`.
  ydoc::MapRef feature(const ydoc::Txn& txn, std::string_view name) const {
    return *doc::sheet_sub_map(txn, sheets(), hex(), name);
  }
  ydoc::Value entry(std::string_view name, std::string_view key) {
    const auto txn = doc().read();
    auto map = doc::sheet_sub_map(txn, sheets(), hex(), name);
    return map ? txn.get(*map, key) : ydoc::Value{};
  }
  void put(std::string_view name, std::string_view key, ydoc::Any value) {
    auto txn = doc().write();
    txn.set(feature(txn, name), key, std::move(value));
  }
  ydoc::MapRef put_map(std::string_view name, std::string_view key, domain::DocEntries entries) {
    auto txn = doc().write();
    return txn.insert_map(feature(txn, name), key, std::move(entries));
  }
  void remove_feature(std::string_view name) {
    auto txn = doc().write();
    txn.remove(*doc::sheet_map(txn, sheets(), hex()), name);
  }
  std::vector<std::string> keys(std::string_view name) {
    std::vector<std::string> out;
    const auto txn = doc().read();
    for (const auto& [key, value] : txn.entries(feature(txn, name))) out.push_back(key);
    return out;
  }
};

}  // namespace zem::core::store
