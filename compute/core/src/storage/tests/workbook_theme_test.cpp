#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compute/core/src/storage/src/workbook_theme.hpp"

namespace zem::core::store {
namespace {

using Shape = std::function<void(ydoc::WriteTxn&, ydoc::MapRef workbook)>;

domain::ThemeColorMap read_after(const Shape& shape) {
  auto handles = doc::create_doc_schema();
  {
    auto txn = handles.doc->write();
    shape(txn, handles.roots.workbook);
  }
  return read_workbook_theme(*handles.doc, handles.roots);
}

TEST(WorkbookTheme, ReadsColoursOfTheStoredTextLaterNamesWinning) {
  auto colours = read_after([](ydoc::WriteTxn& txn, ydoc::MapRef workbook) {
    auto theme = txn.insert_map(workbook, "theme");
    txn.set(theme, "data",
            ydoc::Any{std::string(R"( {"colors":[{"name":"accent1","color":"#4472C4"},)"
                                  R"({"name":"dk1","color":"#000000"},{"name":"accent1","color":"#ED7D31"}],)"
                                  R"("majorFont":null,"minorFont":null} )")});
  });
  EXPECT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours["accent1"], "#ED7D31");
  EXPECT_EQ(colours["dk1"], "#000000");
}

// Nothing stored, something else stored, or a text that does not read: all
// give the empty map and never fail.
TEST(WorkbookTheme, AnythingButAReadableStoredThemeGivesTheEmptyMap) {
  const Shape shapes[] = {
      [](ydoc::WriteTxn&, ydoc::MapRef) {},
      [](ydoc::WriteTxn& txn, ydoc::MapRef workbook) { txn.set(workbook, "theme", ydoc::Any{std::string("{}")}); },
      [](ydoc::WriteTxn& txn, ydoc::MapRef workbook) { txn.insert_map(workbook, "theme"); },
      [](ydoc::WriteTxn& txn, ydoc::MapRef workbook) {
        txn.set(txn.insert_map(workbook, "theme"), "data", ydoc::Any{42.0});
      },
      [](ydoc::WriteTxn& txn, ydoc::MapRef workbook) {
        txn.set(txn.insert_map(workbook, "theme"), "data", ydoc::Any{std::string(R"({"colors":[]} trailing)")});
      },
      [](ydoc::WriteTxn& txn, ydoc::MapRef workbook) {
        txn.set(txn.insert_map(workbook, "theme"), "data", ydoc::Any{std::string(R"({"colors":"red"})")});
      },
  };
  for (std::size_t i = 0; i < std::size(shapes); ++i) EXPECT_TRUE(read_after(shapes[i]).empty()) << "shape " << i;
}

}  // namespace
}  // namespace zem::core::store
