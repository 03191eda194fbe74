#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/mirror/tests/mirror_support.hpp"
#include "compute/core/src/storage/src/features/viewport_refresh.hpp"

namespace zem::core::store {
namespace {

using mirror::testing::cell_id;
using mirror::testing::load;
using mirror::testing::num;
using mirror::testing::sheet_id;
using mirror::testing::sheet_load;

std::string positions(const std::vector<domain::ChangedCell>& cells) {
  std::string out;
  for (const auto& c : cells) out += "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
  return out;
}

TEST(ViewportRefresh, RecordsEveryCellOfTheSheetsViewports) {
  mirror::DocMirror doc_mirror;
  load(doc_mirror, sheet_load(1, "A", {{7, 2, 1, num(4)}}));
  load(doc_mirror, sheet_load(2, "B", {}));
  const ViewportRegistration registrations[] = {{"v1", sheet_id(1), 1, 1, 3, 2},
                                                {"other", sheet_id(2), 0, 0, 5, 5},
                                                {"backwards", sheet_id(1), 4, 0, 3, 0},
                                                {"v2", sheet_id(1), 2, 1, 2, 1}};
  const auto records = viewport_cell_records(doc_mirror, registrations, sheet_id(1));
  EXPECT_EQ(positions(records), "(1,1)(1,2)(2,1)(2,2)(3,1)(3,2)(2,1)");
  const std::string sheet_hex(doc::id_hex(sheet_id(1).value).view());
  for (const auto& r : records) {
    EXPECT_EQ(r.sheetId, sheet_hex);
    const bool filled = r.row == 2 && r.col == 1;
    EXPECT_EQ(r.cellId, filled ? std::string(doc::id_hex(cell_id(7).value).view()) : "");
    EXPECT_EQ(r.value, filled ? num(4) : value::CellValue());
    EXPECT_FALSE(r.displayText || r.oldValue || r.formatIdx);
  }
  EXPECT_TRUE(viewport_cell_records(doc_mirror, {}, sheet_id(1)).empty());
}

TEST(ViewportRefresh, MergeSkipsPositionsAlreadyReportedOnTheSameSheet) {
  auto cell = [](std::uint32_t row, std::uint32_t col, std::string sheet) {
    domain::ChangedCell c;
    c.row = row;
    c.col = col;
    c.sheetId = std::move(sheet);
    return c;
  };
  std::vector<domain::ChangedCell> result = {cell(5, 2, "other"), cell(3, 3, "this")};
  merge_changed_cells(result, {cell(5, 2, "this"), cell(3, 3, "this"), cell(1, 1, "this"), cell(1, 1, "this")});
  EXPECT_EQ(positions(result), "(5,2)(3,3)(5,2)(1,1)(1,1)");
  EXPECT_EQ(result[2].sheetId, "this");

  std::vector<domain::ChangedCell> empty;
  merge_changed_cells(empty, {cell(0, 0, "s"), cell(0, 0, "s")});
  EXPECT_EQ(positions(empty), "(0,0)(0,0)");
  merge_changed_cells(empty, {});
  EXPECT_EQ(empty.size(), 2u);
}

}  // namespace
}  // namespace zem::core::store
