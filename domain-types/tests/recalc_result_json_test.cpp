#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "domain-types/src/recalc_result_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::domain {
namespace {

constexpr const char* zero_metrics =
    R"({"cellsEvaluated":0,"cellsSkippedClean":0,"cellsWithErrors":0,"topoLevels":0,"maxDepsPerCell":0,)"
    R"("totalDepEdges":0,"rangeScans":0,"rangeScanTotalCells":0,"rangeScanMaxCells":0,"cacheHits":0,)"
    R"("cacheMisses":0,"cacheRebuilds":0,"cacheEvictions":0,"aggPrepassGroups":0,"aggPrepassCells":0,)"
    R"("levelsParallel":0,"levelsSequential":0,"parallelBatchCells":0,"hashmapInserts":0,)"
    R"("hashmapCapacityGrows":0,"projectionsRegistered":0,"projectionsMaterialized":0,"projectionConflicts":0,)"
    R"("timedOut":false,"hasCircularRefs":false,"iterativeConverged":false,"iterativeIterations":0,)"
    R"("iterativeMaxDelta":0.0,"circularCellCount":0})";

std::string empty_lists_and(std::string_view metrics) {
  return std::string(R"({"changedCells":[],"projectionChanges":[],"errors":[],"validationAnnotations":[],"metrics":)") +
         std::string(metrics) + "}";
}

TEST(RecalcResultJson, AnEmptyResultWritesFourEmptyListsAndEveryMetric) {
  EXPECT_EQ(serialize_recalc_result(RecalcResult{}), empty_lists_and(zero_metrics));
}

TEST(RecalcResultJson, MetricsKeepTheirOrderAndANonFiniteDeltaIsNull) {
  RecalcResult result;
  result.metrics.cellsEvaluated = std::numeric_limits<std::uint64_t>::max();
  result.metrics.projectionConflicts = 3;
  result.metrics.hasCircularRefs = true;
  result.metrics.iterativeMaxDelta = std::numeric_limits<double>::quiet_NaN();
  result.metrics.circularCellCount = 2;
  const std::string text = serialize_recalc_result(result);
  EXPECT_NE(text.find(R"("metrics":{"cellsEvaluated":18446744073709551615,"cellsSkippedClean":0,)"), std::string::npos);
  EXPECT_NE(text.find(R"("projectionConflicts":3,"timedOut":false,"hasCircularRefs":true,)"), std::string::npos);
  EXPECT_NE(text.find(R"("iterativeMaxDelta":null,"circularCellCount":2}})"), std::string::npos);
}

TEST(RecalcResultJson, ElementsLeaveAbsentMembersOutButAlwaysWriteTheirLists) {
  RecalcResult result;
  result.changedCells.push_back({"c1", "s1", 1, 2, value::CellValue::number(1.5), {}, {}, 0, {}});
  result.changedCells.push_back(
      {"c2", "s1", 3, 4, value::CellValue::text("a\"b"), "x", 65535, 7, value::CellValue::boolean(false)});
  result.projectionChanges.push_back({"c3", "s1", {}});
  result.projectionChanges.push_back({"c4", "s1", {{"c5", 0, 1, value::CellValue::null()}}});
  result.errors.push_back({"c6", "s1", "Division by zero"});
  result.validationAnnotations.push_back({"c7", "s1", 8, 9, {}, ValueKind::Integer, ValueKind::Distribution});
  result.validationAnnotations.push_back({"c8", "s1", 0, 0,
                                          {{ValidationCode::InvalidPercentage, "m", ValidationSeverity::Warning}},
                                          ValueKind::String, ValueKind::Any});
  result.oldValues.emplace("c1", value::CellValue::error(value::CellErrorKind::Na));
  EXPECT_EQ(serialize_recalc_result(result),
            R"({"changedCells":[{"cellId":"c1","sheetId":"s1","row":1,"col":2,"value":1.5,"extraFlags":0},)"
            R"({"cellId":"c2","sheetId":"s1","row":3,"col":4,"value":"a\"b","displayText":"x","formatIdx":65535,)"
            R"("extraFlags":7,"oldValue":false}],)"
            R"("projectionChanges":[{"sourceCellId":"c3","sheetId":"s1","projectionCells":[]},)"
            R"({"sourceCellId":"c4","sheetId":"s1","projectionCells":[{"cellId":"c5","row":0,"col":1,"value":null}]}],)"
            R"("errors":[{"cellId":"c6","sheetId":"s1","error":"Division by zero"}],)"
            R"("validationAnnotations":[{"cellId":"c7","sheetId":"s1","row":8,"column":9,"errors":[],)"
            R"("expectedType":"integer","actualType":"distribution"},)"
            R"({"cellId":"c8","sheetId":"s1","row":0,"column":0,"errors":[{"code":"INVALID_PERCENTAGE","message":"m",)"
            R"("severity":"warning"}],"expectedType":"string","actualType":"any"}],)"
            R"("metrics":)" +
                std::string(zero_metrics) + R"(,"oldValues":{"c1":{"type":"error","value":"Na"}}})");
  auto read = json::from_json_str<RecalcResult>(serialize_recalc_result(result));
  ASSERT_TRUE(read.has_value()) << read.error().display();
  EXPECT_EQ(*read, result);
}

}  // namespace
}  // namespace zem::domain
