#include <gtest/gtest.h>

#include <cmath>

#include "domain-types/src/mutation_result_json.hpp"
#include "domain-types/tests/record_json_support.hpp"

namespace zem::domain {
namespace {

using testing::expect_reads;
using testing::expect_round_trip;

const std::string kEmptyRecalc =
    R"({"changedCells":[],"projectionChanges":[],"errors":[],"validationAnnotations":[],"metrics":{"cellsEvaluated":0,)"
    R"("cellsSkippedClean":0,"cellsWithErrors":0,"topoLevels":0,"maxDepsPerCell":0,"totalDepEdges":0,"rangeScans":0,)"
    R"("rangeScanTotalCells":0,"rangeScanMaxCells":0,"cacheHits":0,"cacheMisses":0,"cacheRebuilds":0,)"
    R"("cacheEvictions":0,"aggPrepassGroups":0,"aggPrepassCells":0,"levelsParallel":0,"levelsSequential":0,)"
    R"("parallelBatchCells":0,"hashmapInserts":0,"hashmapCapacityGrows":0,"projectionsRegistered":0,)"
    R"("projectionsMaterialized":0,"projectionConflicts":0,"timedOut":false,"hasCircularRefs":false,)"
    R"("iterativeConverged":false,"iterativeIterations":0,"iterativeMaxDelta":0.0,"circularCellCount":0}})";

std::string written(const MutationResult& result) {
  std::string out;
  EXPECT_TRUE(serialize_mutation_result(result, out).has_value());
  return out;
}

TEST(MutationResultJson, LeavesOutEmptyListsAndAbsentMembers) {
  EXPECT_EQ(written(MutationResult{}), R"({"recalc":)" + kEmptyRecalc + "}");
}

TEST(MutationResultJson, WritesEachChangeFamilyInItsOrder) {
  MutationResult r;
  r.propertyChanges.push_back({"s", "c", 1, 2, ChangeKind::Set, json::JsonValue(true)});
  r.dimensionChanges.push_back({"s", ChangeAxis::col, 3, ChangeKind::Removed, std::nullopt});
  r.dimensionChanges.push_back({"s", ChangeAxis::row, 4, ChangeKind::Set, 20.5});
  r.mergeChanges.push_back({"s", ChangeKind::Set, 0, 1, 2, 3});
  r.visibilityChanges.push_back({"s", ChangeAxis::row, 5, true});
  r.commentChanges.push_back({"s", "c", 1, 1, ChangeKind::Removed});
  r.filterChanges.push_back({"s", ChangeKind::Set});
  r.tableChanges.push_back({"T1", "s", ChangeKind::Set});
  SheetChange sheet{"s", ChangeKind::Set, SheetChangeField::order};
  sheet.index = -1;
  sheet.oldIndex = 2;
  r.sheetChanges.push_back(sheet);
  r.settingsChanges.push_back({"s", ChangeKind::Set, "zoom", json::JsonValue()});
  r.cfChanges.push_back({"s", ChangeKind::Removed, "rule-1"});
  r.namedRangeChanges.push_back({"Total", ChangeKind::Set});
  r.groupingChanges.push_back({"s", ChangeAxis::col, ChangeKind::Set});
  r.sparklineChanges.push_back({"s", "c", 0, 0, ChangeKind::Set});
  r.sortingChanges.push_back({"s", ChangeKind::Set, 0, 0, 9, 2, 10});
  r.structureChanges.push_back({"s", StructureChangeType::deleteCols, 4, 2});
  r.floatingObjectChanges.push_back(
      {"s", "o1", ObjectUpdated{}, FloatingObjectType::oleObject, std::nullopt, ObjectBounds{1, 2, 3, 4, NAN}});
  r.floatingObjectGroupChanges.push_back({"s", "g1", ObjectCreated{}, std::nullopt, std::nullopt, std::nullopt});
  r.pivotChanges.push_back({"s", "p1", ChangeKind::Removed});
  r.undoDescription = "Sort";
  r.data = json::JsonValue("new-id");
  r.oldValues["c"] = value::CellValue::error(value::CellErrorKind::Na);
  EXPECT_EQ(written(r),
            R"({"recalc":)" + kEmptyRecalc +
                R"(,"propertyChanges":[{"sheetId":"s","cellId":"c","row":1,"col":2,"kind":"Set","format":true}])"
                R"(,"dimensionChanges":[{"sheetId":"s","axis":"col","index":3,"kind":"Removed"},)"
                R"({"sheetId":"s","axis":"row","index":4,"kind":"Set","size":20.5}])"
                R"(,"mergeChanges":[{"sheetId":"s","kind":"Set","startRow":0,"startCol":1,"endRow":2,"endCol":3}])"
                R"(,"visibilityChanges":[{"sheetId":"s","axis":"row","index":5,"hidden":true}])"
                R"(,"commentChanges":[{"sheetId":"s","cellId":"c","row":1,"col":1,"kind":"Removed"}])"
                R"(,"filterChanges":[{"sheetId":"s","kind":"Set"}])"
                R"(,"tableChanges":[{"name":"T1","sheetId":"s","kind":"Set"}])"
                R"(,"sheetChanges":[{"sheetId":"s","kind":"Set","field":"order","index":-1,"oldIndex":2}])"
                R"(,"settingsChanges":[{"sheetId":"s","kind":"Set","changedKey":"zoom","settings":null}])"
                R"(,"cfChanges":[{"sheetId":"s","kind":"Removed","ruleId":"rule-1"}])"
                R"(,"namedRangeChanges":[{"name":"Total","kind":"Set"}])"
                R"(,"groupingChanges":[{"sheetId":"s","axis":"col","kind":"Set"}])"
                R"(,"sparklineChanges":[{"sheetId":"s","cellId":"c","row":0,"col":0,"kind":"Set"}])"
                R"(,"sortingChanges":[{"sheetId":"s","kind":"Set","startRow":0,"startCol":0,"endRow":9,"endCol":2,"rowsMoved":10}])"
                R"(,"structureChanges":[{"sheetId":"s","changeType":"deleteCols","at":4,"count":2}])"
                R"(,"floatingObjectChanges":[{"sheetId":"s","objectId":"o1","kind":{"type":"updated","changed_fields":[]},)"
                R"("objectType":"oleObject","bounds":{"x":1.0,"y":2.0,"width":3.0,"height":4.0,"rotation":null}}])"
                R"(,"floatingObjectGroupChanges":[{"sheetId":"s","objectId":"g1","kind":{"type":"created"}}])"
                R"(,"pivotChanges":[{"sheetId":"s","pivotId":"p1","kind":"Removed"}])"
                R"(,"undoDescription":"Sort","data":"new-id","oldValues":{"c":{"type":"error","value":"Na"}}})");
}

TEST(MutationResultJson, ChangeRecordsReadBackEqual) {
  expect_round_trip(DimensionChange{"s", ChangeAxis::col, 1, ChangeKind::Set, 3.5},
                    R"({"sheetId":"s","axis":"col","index":1,"kind":"Set","size":3.5})");
  SheetChange sheet{"s", ChangeKind::Removed, SheetChangeField::frozen};
  sheet.frozenRows = 2;
  sheet.oldFrozenRows = 0;
  expect_round_trip(sheet, R"({"sheetId":"s","kind":"Removed","field":"frozen","frozenRows":2,"oldFrozenRows":0})");
  expect_round_trip(FloatingObjectChange{"s", "o", ObjectUpdated{{"x", "fill"}}, FloatingObjectType::chart,
                                         json::JsonValue(1.0), std::nullopt},
                    R"({"sheetId":"s","objectId":"o","kind":{"type":"updated","changed_fields":["x","fill"]},)"
                    R"("objectType":"chart","data":1.0})");
  MutationResult r;
  r.sortingChanges.push_back({"s", ChangeKind::Set, 1, 2, 3, 4, 5});
  r.undoDescription = "x";
  auto text = json::to_json_text(r);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(json::from_json_str<MutationResult>(*text).value(), r);
}

TEST(MutationResultJson, ReadingFollowsTheRecordRules) {
  expect_reads<MergeChange>({
      {R"({"sheetId":"s","kind":"Set","startRow":0,"startCol":0,"endRow":1,"endCol":1,"extra":[]})", ""},
      {R"(["s","Removed",0,0,1,1])", ""},
      {R"({"sheetId":"s","kind":"Set","startRow":0,"startCol":0,"endRow":1})", "missing field `endCol` at line 1 column 65"},
      {R"({"sheetId":"s","sheetId":"t"})", "duplicate field `sheetId` at line 1 column 24"},
      {R"({"sheetId":"s","kind":"set"})", "unknown variant `set`, expected `Set` or `Removed` at line 1 column 27"},
      {R"({"sheetId":1})", "invalid type: integer `1`, expected a string at line 1 column 12"},
      {R"({"sheetId":"s","kind":"Set","startRow":-1})", "invalid value: integer `-1`, expected u32 at line 1 column 41"},
      {R"(["s","Set",0])", "invalid length 3, expected struct MergeChange with 6 elements at line 1 column 13"},
      {R"("s")", "invalid type: string \"s\", expected struct MergeChange at line 1 column 3"},
  });
  expect_reads<FloatingObjectChangeKind>({
      {R"({"type":"removed"})", ""},
      {R"({"type":"moved"})", "unknown variant `moved`, expected one of `created`, `updated`, `removed` at line 1 column 15"},
      {R"({"type":"updated"})", "missing field `changed_fields` at line 1 column 18"},
  });
}

}  // namespace
}  // namespace zem::domain
