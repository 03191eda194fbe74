#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/formats/table_style_layer.hpp"

namespace zem::core::store {
namespace {

mirror::TableRecord table(std::string sheet_hex, std::string style, mirror::TableRange range) {
  mirror::TableRecord t;
  t.sheetId = std::move(sheet_hex);
  t.style = std::move(style);
  t.range = range;
  t.hasHeaderRow = true;
  t.columns.resize(range.endCol - range.startCol + 1);
  return t;
}

TEST(TableStyleLayer, FirstTableHoldingTheCellOnItsSheetDecides) {
  const cell::SheetId sheet(0x5), other(0x6);
  const std::string hex(doc::id_hex(sheet.value).view());
  const std::vector<mirror::TableRecord> tables = {
      table(std::string(doc::id_hex(other.value).view()), "TableStyleLight1", {0, 0, 9, 9}),
      table(hex, "NoSuchStyle", {2, 2, 5, 4}),
      table(hex, "TableStyleLight1", {0, 0, 9, 9})};
  auto header = table_style_at(tables, sheet, 2, 4);  // header row of the second table, last column
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->bold, true);
  EXPECT_TRUE(header->backgroundColor.has_value());
  EXPECT_EQ(header->backgroundColor->size(), 7u);
  EXPECT_FALSE(header->numberFormat.has_value());
  // An unknown style draws as the default one.
  mirror::TableRecord default_style = tables[1];
  default_style.style = "TableStyleMedium2";
  EXPECT_EQ(header, table_style_at(std::span(&default_style, 1), sheet, 2, 4));
  EXPECT_NE(table_style_at(tables, sheet, 6, 2), header);  // the third table, in its body
  EXPECT_FALSE(table_style_at(tables, sheet, 10, 0).has_value());
  EXPECT_FALSE(table_style_at(tables, cell::SheetId(0x7), 0, 0).has_value());
}

}  // namespace
}  // namespace zem::core::store
