#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/record.hpp"

ZEM_JSON_RECORD(zem::domain::RecalcMetrics, "RecalcMetrics", field<&Self::cellsEvaluated>("cellsEvaluated"),
                field<&Self::cellsSkippedClean>("cellsSkippedClean"), field<&Self::cellsWithErrors>("cellsWithErrors"),
                field<&Self::topoLevels>("topoLevels"), field<&Self::maxDepsPerCell>("maxDepsPerCell"),
                field<&Self::totalDepEdges>("totalDepEdges"), field<&Self::rangeScans>("rangeScans"),
                field<&Self::rangeScanTotalCells>("rangeScanTotalCells"),
                field<&Self::rangeScanMaxCells>("rangeScanMaxCells"), field<&Self::cacheHits>("cacheHits"),
                field<&Self::cacheMisses>("cacheMisses"), field<&Self::cacheRebuilds>("cacheRebuilds"),
                field<&Self::cacheEvictions>("cacheEvictions"), field<&Self::aggPrepassGroups>("aggPrepassGroups"),
                field<&Self::aggPrepassCells>("aggPrepassCells"), field<&Self::levelsParallel>("levelsParallel"),
                field<&Self::levelsSequential>("levelsSequential"),
                field<&Self::parallelBatchCells>("parallelBatchCells"), field<&Self::hashmapInserts>("hashmapInserts"),
                field<&Self::hashmapCapacityGrows>("hashmapCapacityGrows"),
                field<&Self::projectionsRegistered>("projectionsRegistered"),
                field<&Self::projectionsMaterialized>("projectionsMaterialized"),
                field<&Self::projectionConflicts>("projectionConflicts"), field<&Self::timedOut>("timedOut"),
                field<&Self::hasCircularRefs>("hasCircularRefs"),
                field<&Self::iterativeConverged>("iterativeConverged"),
                field<&Self::iterativeIterations>("iterativeIterations"),
                field<&Self::iterativeMaxDelta>("iterativeMaxDelta"),
                field<&Self::circularCellCount>("circularCellCount"));
