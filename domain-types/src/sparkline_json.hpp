#pragma once

#include "domain-types/src/sparkline.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::SparklineType);
ZEM_JSON_CODEC(zem::domain::SparklineEmptyCells);
ZEM_JSON_CODEC(zem::domain::AxisBoundWord);
ZEM_JSON_CODEC(zem::domain::AxisBound);
ZEM_JSON_OBJECT_CODEC(zem::domain::SparklineCellAddress);
ZEM_JSON_OBJECT_CODEC(zem::domain::SparklineDataRange);
ZEM_JSON_OBJECT_CODEC(zem::domain::SparklineVisualSettings);
ZEM_JSON_OBJECT_CODEC(zem::domain::SparklineAxisSettings);
ZEM_JSON_OBJECT_CODEC(zem::domain::Sparkline);
ZEM_JSON_OBJECT_CODEC(zem::domain::SparklineGroup);
ZEM_JSON_OBJECT_CODEC(zem::domain::SparklineUpdate);
