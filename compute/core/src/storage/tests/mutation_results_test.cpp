#include <gtest/gtest.h>

#include <string>

#include "compute/core/src/storage/src/engine/mutation_results.hpp"
#include "domain-types/src/mutation_result_json.hpp"

namespace zem::core::store {
namespace {

std::string written(const domain::MutationResult& result) {
  std::string out;
  EXPECT_TRUE(domain::serialize_mutation_result(result, out));
  return out;
}

TEST(MutationResults, StartEmptyAndCarryWhatTheyAreGiven) {
  const std::string empty_recalc =
      R"({"changedCells":[],"projectionChanges":[],"errors":[],"validationAnnotations":[],"metrics":{)"
      R"("cellsEvaluated":0,"cellsSkippedClean":0,"cellsWithErrors":0,"topoLevels":0,"maxDepsPerCell":0,)"
      R"("totalDepEdges":0,"rangeScans":0,"rangeScanTotalCells":0,"rangeScanMaxCells":0,"cacheHits":0,)"
      R"("cacheMisses":0,"cacheRebuilds":0,"cacheEvictions":0,"aggPrepassGroups":0,"aggPrepassCells":0,)"
      R"("levelsParallel":0,"levelsSequential":0,"parallelBatchCells":0,"hashmapInserts":0,)"
      R"("hashmapCapacityGrows":0,"projectionsRegistered":0,"projectionsMaterialized":0,"projectionConflicts":0,)"
      R"("timedOut":false,"hasCircularRefs":false,"iterativeConverged":false,"iterativeIterations":0,)"
      R"("iterativeMaxDelta":0.0,"circularCellCount":0}})";
  EXPECT_EQ(written(new_mutation_result()), R"({"recalc":)" + empty_recalc + "}");
  EXPECT_EQ(new_recalc_result(), domain::RecalcResult{});

  domain::RecalcResult recalc;
  recalc.changedCells.push_back({"c1", "s1", 2, 3, value::CellValue::number(4), "4", 1, 0, std::nullopt});
  recalc.metrics.cellsEvaluated = 7;
  recalc.metrics.timedOut = true;
  recalc.oldValues["c1"] = value::CellValue::null();
  const auto from_recalc = mutation_result_from_recalc(recalc);
  auto expected = new_mutation_result();
  expected.recalc = recalc;
  EXPECT_EQ(from_recalc, expected);

  auto created = new_mutation_result();
  created.data = json::JsonValue(5.0);
  created.undoDescription = "Insert chart";
  created = with_created_id(std::move(created), "chart-1");
  EXPECT_EQ(created.data, json::JsonValue("chart-1"));
  EXPECT_EQ(created.undoDescription, "Insert chart");
  EXPECT_TRUE(written(with_created_id(new_mutation_result(), "")).ends_with(R"(,"data":""})"));
}

}  // namespace
}  // namespace zem::core::store
