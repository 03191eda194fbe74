// Hidden row and column sets, unhiding, and hyperlinks read by position.

#include <gtest/gtest.h>

#include "compute/core/src/storage/src/cells/editing_reads.hpp"
#include "compute/core/src/storage/src/sheet/line_sizes.hpp"
#include "compute/core/src/storage/tests/feature_doc.hpp"

namespace zem::core::store {
namespace {

using value::CellValue;
using Lines = std::vector<std::uint32_t>;

TEST(HiddenLines, ListsKeepTrueEntriesWithDecimalKeys) {
  FeatureDoc d(2, 2);
  for (auto [key, value] : std::vector<std::pair<std::string, ydoc::Any>>{
           {"3", true}, {"4", false}, {"12", true}, {"x", true}, {"4294967296", true}, {"+7", true}, {"7", true},
           {"-1", true}, {"5", "true"}, {"4294967295", true}})
    d.put("hiddenRows", key, value);
  EXPECT_EQ(read_hidden_rows(d.doc(), d.sheets(), d.sheet), (Lines{3, 7, 7, 12, 4294967295u}));
  EXPECT_TRUE(is_row_hidden_in_doc(d.doc(), d.sheets(), d.sheet, 3));
  EXPECT_FALSE(is_row_hidden_in_doc(d.doc(), d.sheets(), d.sheet, 4));
  EXPECT_TRUE(read_hidden_cols(d.doc(), d.sheets(), d.sheet).empty());
  d.put("hiddenCols", "1", true);
  EXPECT_EQ(read_hidden_cols(d.doc(), d.sheets(), d.sheet), (Lines{1}));
  d.remove_feature("hiddenCols");
  EXPECT_TRUE(read_hidden_cols(d.doc(), d.sheets(), d.sheet).empty());
  EXPECT_TRUE(read_hidden_rows(d.doc(), d.sheets(), cell::SheetId(0x99)).empty());
}

TEST(HiddenLines, OnlyTheExactDecimalKeyHidesALine) {
  FeatureDoc d(2, 2);
  d.put("hiddenRows", "03", true);
  d.put("hiddenCols", "2", false);
  EXPECT_FALSE(is_row_hidden_in_doc(d.doc(), d.sheets(), d.sheet, 3));
  EXPECT_FALSE(is_col_hidden_in_doc(d.doc(), d.sheets(), d.sheet, 2));
  EXPECT_EQ(read_hidden_rows(d.doc(), d.sheets(), d.sheet), (Lines{3}));  // the list reads any digits
  EXPECT_TRUE(read_hidden_cols(d.doc(), d.sheets(), d.sheet).empty());
}

TEST(HiddenLines, UnhidingRemovesOnlyListedRows) {
  FeatureDoc d(2, 2);
  d.put("hiddenRows", "5", true);
  d.put("hiddenRows", "9", true);
  const auto before = d.doc().read().encode_state_vector();
  unhide_rows_in_doc(d.doc(), d.sheets(), d.sheet, {});
  EXPECT_EQ(d.doc().read().encode_state_vector(), before);
  const std::uint32_t rows[] = {2, 5};
  unhide_rows_in_doc(d.doc(), d.sheets(), d.sheet, rows);
  EXPECT_EQ(d.keys("hiddenRows"), (std::vector<std::string>{"9"}));
  d.remove_feature("hiddenRows");
  unhide_rows_in_doc(d.doc(), d.sheets(), d.sheet, rows);
  EXPECT_TRUE(d.entry("hiddenRows", "9").absent());  // nothing is created
}

TEST(CellHyperlinks, ReadByPosition) {
  FeatureDoc d(2, 2, {cell_data(0xa1, 0, 0, CellValue::number(1)), cell_data(0xb1, 0, 1, CellValue::number(2))});
  {
    auto txn = d.doc().write();
    auto cells = d.feature(txn, "cells");
    txn.set(*txn.get(cells, id_text(0xa1)).map(), "h", "https://example.org/");
    txn.set(*txn.get(cells, id_text(0xb1)).map(), "h", 4.0);
  }
  auto link = [&](std::uint32_t row, std::uint32_t col) {
    return read_cell_hyperlink(d.doc(), d.sheets(), d.sheet, row, col);
  };
  EXPECT_EQ(link(0, 0), "https://example.org/");
  EXPECT_EQ(link(0, 1), std::nullopt);  // a number
  EXPECT_EQ(link(1, 1), std::nullopt);  // no cell
  EXPECT_EQ(link(2, 0), std::nullopt);  // beyond the rows
  EXPECT_EQ(read_cell_hyperlink(d.doc(), d.sheets(), cell::SheetId(0x99), 0, 0), std::nullopt);
}

}  // namespace
}  // namespace zem::core::store
