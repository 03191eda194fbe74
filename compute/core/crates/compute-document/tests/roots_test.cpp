#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/roots.hpp"

namespace zem::doc {
namespace {

std::vector<std::string> entry_names(const ydoc::Txn& txn, ydoc::MapRef map) {
  std::vector<std::string> names;
  for (const auto& [name, value] : txn.entries(map)) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DocSchema, NewDocumentHasTheTenWorkbookEntriesAndNoSheets) {
  DocHandles handles = create_doc_schema();
  auto txn = handles.doc->read();
  std::vector<std::string> expected = {"sheetOrder"};
  expected.insert(expected.end(), workbook_map_keys.begin(), workbook_map_keys.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entry_names(txn, handles.roots.workbook), expected);
  auto order = sheet_order_array(txn, handles.roots.workbook);
  ASSERT_TRUE(order.has_value());
  EXPECT_EQ(txn.length(*order), 0u);
  for (std::string_view name : workbook_map_keys) {
    auto map = txn.get(handles.roots.workbook, name).map();
    ASSERT_TRUE(map.has_value()) << name;
    EXPECT_TRUE(txn.entries(*map).empty()) << name;
  }
  EXPECT_TRUE(txn.entries(handles.roots.sheets).empty());
}

// A sheet whose entries are of the wrong kinds: lookups read them as missing.
TEST(DocSchema, LookupsTreatEntriesOfAnotherKindAsMissing) {
  DocHandles handles = create_doc_schema();
  const std::string good(32, '1'), plain(32, '2'), missing(32, '3');
  {
    auto txn = handles.doc->write();
    ydoc::MapRef sheet = txn.insert_map(handles.roots.sheets, good);
    txn.insert_map(sheet, "cells");
    txn.set(sheet, "merges", "not a map");
    txn.set(sheet, "rowOrder", ydoc::AnyArray{"a", "b"});  // a plain array, not a shared one
    txn.insert_array(sheet, "colOrder");
    txn.set(handles.roots.sheets, plain, ydoc::make_any_map({{"cells", 1.0}}));
  }
  auto txn = handles.doc->read();
  EXPECT_TRUE(sheet_cells_map(txn, handles.roots.sheets, good).has_value());
  EXPECT_FALSE(sheet_sub_map(txn, handles.roots.sheets, good, "merges").has_value());
  EXPECT_FALSE(sheet_sub_map(txn, handles.roots.sheets, good, "comments").has_value());
  EXPECT_FALSE(sheet_cells_map(txn, handles.roots.sheets, plain).has_value());
  EXPECT_FALSE(sheet_cells_map(txn, handles.roots.sheets, missing).has_value());
  ydoc::MapRef sheet = *sheet_map(txn, handles.roots.sheets, good);
  EXPECT_FALSE(row_order_array(txn, sheet).has_value());
  EXPECT_TRUE(col_order_array(txn, sheet).has_value());
}

TEST(DocSchema, StringArrayKeepsTextsInOrderAndSkipsOtherElements) {
  DocHandles handles = create_doc_schema();
  auto txn = handles.doc->write();
  ydoc::ArrayRef order = *sheet_order_array(txn, handles.roots.workbook);
  txn.push(order, {"first", 2.0, "second", ydoc::Null{}});
  txn.push_map(order);
  txn.push(order, {"third"});
  // The reader sees the transaction's own writes.
  EXPECT_EQ(read_string_array(txn, order), (std::vector<std::string>{"first", "second", "third"}));
}

TEST(DocSchema, RootsOfADocumentWithoutThemAreCreatedEmpty) {
  ydoc::Doc doc;
  DocRoots roots = fetch_doc_roots(doc);
  auto txn = doc.read();
  EXPECT_TRUE(txn.entries(roots.workbook).empty());
  EXPECT_FALSE(sheet_order_array(txn, roots.workbook).has_value());
}

}  // namespace
}  // namespace zem::doc
