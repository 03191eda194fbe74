#include <gtest/gtest.h>

#include "domain-types/src/sparkline_doc_map.hpp"
#include "domain-types/tests/doc_map_support.hpp"

namespace zem::domain {
namespace {

Sparkline minimal() {
  Sparkline s;
  s.id = "sp1";
  s.sheetId = "sheet";
  s.cell = {"sheet", 4, 7};
  s.dataRange = {0, 1, 0, 12};
  s.type = SparklineType::winLoss;
  s.visual.color = "#376092";
  s.axis.minValue = 0.0;
  s.axis.maxValue = AxisBoundWord::same;
  return s;
}

TEST(SparklineDocMap, RequiredKeysOnly) {
  EXPECT_EQ(entries_text(sparkline_to_doc_map(minimal())),
            "id='sp1'\nsheetId='sheet'\ntype='winLoss'\ndataInRows=false\ncellSheetId='sheet'\ncellRow=4\n"
            "cellCol=7\ndataStartRow=0\ndataStartCol=1\ndataEndRow=0\ndataEndCol=12\nvisColor='#376092'\n"
            "axisMin=0\naxisMax='same'\naxisEmptyCells='gaps'\n");
}

TEST(SparklineDocMap, OptionalKeysInOrderAndRoundTrip) {
  Sparkline s = minimal();
  s.groupId = "g1";
  s.createdAt = 1700000000123;
  s.visual.showMarkers = false;
  s.visual.lineWeight = 0.75;
  s.axis.minValue = AxisBoundWord::automatic;
  s.axis.maxValue = -2.5;
  s.axis.rightToLeft = true;
  s.axis.displayEmptyCells = SparklineEmptyCells::connect;
  const DocEntries entries = sparkline_to_doc_map(s);
  std::string keys;
  for (const auto& [key, value] : entries) keys += key + " ";
  EXPECT_EQ(keys,
            "id sheetId type dataInRows cellSheetId cellRow cellCol dataStartRow dataStartCol dataEndRow dataEndCol "
            "visColor axisMin axisMax axisEmptyCells groupId createdAt visShowMarkers visLineWeight axisRtl ");
  EXPECT_EQ(*find_doc_entry(entries, "visShowMarkers"), DocValue(false));
  EXPECT_EQ(*find_doc_entry(entries, "axisMin"), DocValue("auto"));
  EXPECT_EQ(sparkline_from_doc_map(through_document(entries)), s);
}

TEST(SparklineDocMap, GroupKeys) {
  SparklineGroup g;
  g.id = "g1";
  g.sheetId = "sheet";
  g.sparklineIds = {"a", "b"};
  g.visual.color = "#000000";
  g.visual.highPointColor = "#FF0000";
  g.updatedAt = 5;
  const DocEntries entries = sparkline_group_to_doc_map(g);
  EXPECT_EQ(entries_text(entries),
            "id='g1'\nsheetId='sheet'\nsparklineIds='[\"a\",\"b\"]'\ntype='line'\nvisColor='#000000'\n"
            "axisMin='auto'\naxisMax='auto'\naxisEmptyCells='gaps'\nupdatedAt=5\nvisHighPointColor='#FF0000'\n");
  EXPECT_EQ(sparkline_group_from_doc_map(through_document(entries)), g);
  EXPECT_EQ(*find_doc_entry(sparkline_group_to_doc_map(SparklineGroup{}), "sparklineIds"), DocValue("[]"));
}

}  // namespace
}  // namespace zem::domain
