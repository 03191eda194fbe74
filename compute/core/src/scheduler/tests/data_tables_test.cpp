#include "compute/core/src/scheduler/src/data_tables.hpp"
#include "compute/core/src/scheduler/tests/workbook.hpp"

namespace zem::core::scheduler {
namespace {

using namespace testing;

TEST(DataTables, OneInputTableFillsItsColumnAndRestoresTheWorkbook) {
  Workbook book;
  book.enter("D1", "5");
  book.enter("B1", "=D1*10");
  for (const char* a : {"A2", "A3", "A4"}) book.enter(a, std::string(1, char(a[1] - 1)));
  for (const char* b : {"B2", "B3", "B4"}) book.enter(b, "=table(D1)");
  book.recalc();
  EXPECT_EQ(book.value("B2"), num(10));
  EXPECT_EQ(book.value("B3"), num(20));
  EXPECT_EQ(book.value("B4"), num(30));
  EXPECT_EQ(book.value("D1"), num(5));
  EXPECT_EQ(book.value("B1"), num(50));
}

TEST(DataTables, TwoInputTableRunsRowMajorOverAStoredRegion) {
  Workbook book;
  book.enter("D1", "1");
  book.enter("E1", "1");
  book.enter("A1", "=D1*E1");
  book.enter("A2", "1");
  book.enter("A3", "2");
  book.enter("B1", "10");
  book.enter("C1", "20");
  for (const char* c : {"B2", "C2", "B3", "C3"}) book.enter(c, "=TABLE(D1,E1)");
  domain::DataTableRegionDef region;
  region.sheet = id_text(kSheet1.value);
  region.rowInputRef = "D1";
  region.colInputRef = "$E$1";
  region.startRow = 1;
  region.startCol = 1;
  region.endRow = 2;
  region.endCol = 2;
  book.mirror.data_table_regions.push_back(region);
  book.recalc();
  EXPECT_EQ(book.value("B2"), num(10));
  EXPECT_EQ(book.value("C2"), num(20));
  EXPECT_EQ(book.value("B3"), num(20));
  EXPECT_EQ(book.value("C3"), num(40));
  EXPECT_EQ(book.value("A1"), num(1));
}

TEST(DataTables, RegionsThatCannotBeEvaluatedGiveNothing) {
  Workbook book;
  book.enter("B2", "=TABLE()");
  book.enter("C2", "=TABLE(Z9)");  // an input position without a cell
  book.enter("D2", "=1+TABLE(Z9)");
  std::vector<CellId> cells{book.cell("B2"), book.cell("C2"), book.cell("D2")};
  EXPECT_TRUE(evaluate_data_tables(book.state, book.mirror, cells).empty());
  book.state.data_tables_running = true;
  EXPECT_TRUE(evaluate_data_tables(book.state, book.mirror, cells).empty());
  EXPECT_EQ(a1_text(0, 0), "A1");
  EXPECT_EQ(a1_text(9, 26), "AA10");
  EXPECT_EQ(a1_text(0, 701), "ZZ1");
}

}  // namespace
}  // namespace zem::core::scheduler
