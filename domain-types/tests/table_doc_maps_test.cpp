#include <gtest/gtest.h>

#include "domain-types/src/table_doc_maps.hpp"
#include "domain-types/tests/doc_map_support.hpp"

namespace zem::domain {
namespace {

TableSpec bare_import() {
  TableSpec t;
  t.id = 3;
  t.name = "Table1";
  t.displayName = "Table1";
  t.rangeRef = "A1:D20";
  return t;
}

TEST(TableDocMaps, ImportedTableWithoutOptionsHasThirteenKeys) {
  EXPECT_EQ(entries_text(imported_table_to_doc_map(bare_import())),
            "id=3\nname='Table1'\ndisplayName='Table1'\nrangeRef='A1:D20'\nhasHeaderRow=true\n"
            "hasTotalsRow=false\nshowRowStripes=false\nshowColumnStripes=false\nshowFirstColumn=false\n"
            "showLastColumn=false\ncolumns='[]'\nstyleName=null\nautoFilterRef=null\n");
}

TEST(TableDocMaps, ImportedTableOptionalKeysAndNestedJson) {
  TableSpec t = bare_import();
  t.styleName = "TableStyleMedium2";
  t.totalsRowShown = false;
  t.insertRow = false;
  t.published = true;
  t.dataDxfId = 0;
  TableColumnSpec sum;
  sum.id = 1;
  sum.name = "Amount";
  sum.totalsFunction = TotalsFunction::None;
  sum.dataDxfId = 4;
  TableColumnSpec plain;
  plain.id = 2;
  plain.name = "Name";
  t.columns = {sum, plain};
  t.sortState = TableSortState{"A2:D20", false, {}};
  t.filterColumns = {{0, false, true, ValuesFilterSpec{true, {"a", "b"}}},
                     {1, true, false, Top10FilterSpec{true, false, 10.0, std::nullopt}},
                     {2, false, true, CustomFiltersSpec{true, {{"greaterThan", "5"}}}},
                     {3, false, true, DynamicFilterSpec{"today", std::nullopt, 2.5, "2024-01-01", std::nullopt}},
                     {4, false, true, ColorFilterSpec{7, true}},
                     {5, false, true, IconFilterSpec{"3Arrows", std::nullopt}}};
  const DocEntries entries = imported_table_to_doc_map(t);
  EXPECT_EQ(find_doc_entry(entries, "insertRow"), nullptr);
  EXPECT_EQ(*find_doc_entry(entries, "published"), DocValue(true));
  EXPECT_EQ(*find_doc_entry(entries, "totalsRowShown"), DocValue(false));
  EXPECT_EQ(*find_doc_entry(entries, "dataDxfId"), DocValue(0.0));
  EXPECT_EQ(*find_doc_entry(entries, "columns"),
            DocValue(R"([{"id":1,"name":"Amount","totalsFunction":"none","calculatedFormulaArray":false,)"
                     R"("totalsRowFormulaArray":false,"dataDxfId":4},{"id":2,"name":"Name",)"
                     R"("calculatedFormulaArray":false,"totalsRowFormulaArray":false}])"));
  EXPECT_EQ(*find_doc_entry(entries, "sortState"),
            DocValue(R"({"refRange":"A2:D20","caseSensitive":false,"conditions":[]})"));
  EXPECT_EQ(*find_doc_entry(entries, "filterColumns"),
            DocValue(R"([{"colId":0,"hiddenButton":false,"filter":{"type":"values","blank":true,"values":["a","b"]}},)"
                     R"({"colId":1,"hiddenButton":true,"showButton":false,"filter":{"type":"top10","top":true,)"
                     R"("percent":false,"val":10.0}},{"colId":2,"hiddenButton":false,"filter":{"type":"custom",)"
                     R"("and":true,"filters":[{"operator":"greaterThan","val":"5"}]}},{"colId":3,"hiddenButton":false,)"
                     R"("filter":{"type":"dynamic","kind":"today","max_val":2.5,"val_iso":"2024-01-01"}},)"
                     R"({"colId":4,"hiddenButton":false,"filter":{"type":"color","dxf_id":7,"cell_color":true}},)"
                     R"({"colId":5,"hiddenButton":false,"filter":{"type":"icon","icon_set":"3Arrows"}}])"));
  EXPECT_EQ(imported_table_from_doc_map(through_document(entries)), t);
}

TEST(TableDocMaps, EngineTableKeysAndRange) {
  StoredTable t;
  t.id = "tbl-1";
  t.name = "Sales";
  t.displayName = "Sales";
  t.sheetId = "s1";
  t.endRow = 9;
  t.endCol = 2;
  t.styleName = "TableStyleLight9";
  t.showFilterButtons = true;
  t.columns = {{"c1", "Region", 0, TotalsFunction::None, std::nullopt, std::nullopt},
               {"c2", "Amount", 1, std::nullopt, "Total", "=[@Q]*2"}};
  const DocEntries entries = table_to_doc_map(t);
  EXPECT_EQ(entries.size(), 18u);
  EXPECT_EQ(*find_doc_entry(entries, "rangeRef"), DocValue("A1:C10"));
  EXPECT_EQ(*find_doc_entry(entries, "columns"),
            DocValue(R"([{"id":"c1","name":"Region","index":0,"totalsFunction":"none","totalsLabel":null},)"
                     R"({"id":"c2","name":"Amount","index":1,"totalsFunction":null,"totalsLabel":"Total",)"
                     R"("calculatedFormula":"=[@Q]*2"}])"));
  EXPECT_EQ(table_from_doc_map(through_document(entries)), t);

  const struct {
    std::uint32_t start_row, start_col, end_row, end_col;
    const char* range;
  } ranges[] = {{4, 26, 4, 27, "AA5:AB5"}, {0, 25, 0, 701, "Z1:ZZ1"}, {0, 702, 1048575, 16383, "AAA1:XFD1048576"}};
  for (const auto& r : ranges) {
    StoredTable bounds;
    bounds.startRow = r.start_row;
    bounds.startCol = r.start_col;
    bounds.endRow = r.end_row;
    bounds.endCol = r.end_col;
    EXPECT_EQ(*find_doc_entry(table_to_doc_map(bounds), "rangeRef"), DocValue(r.range)) << r.range;
  }
}

}  // namespace
}  // namespace zem::domain
