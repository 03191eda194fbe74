#pragma once

#include "domain-types/src/enum_vocabularies.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::DateGroupingUnit);
ZEM_JSON_CODEC(zem::domain::SlicerSourceType);
ZEM_JSON_CODEC(zem::domain::SlicerFieldArea);
ZEM_JSON_CODEC(zem::domain::SlicerSortOrder);
ZEM_JSON_CODEC(zem::domain::ObjectFillType);
ZEM_JSON_CODEC(zem::domain::ShapeOutlineStyle);
ZEM_JSON_CODEC(zem::domain::LineEndSize);
ZEM_JSON_CODEC(zem::domain::SolverMethod);
ZEM_JSON_CODEC(zem::domain::WorkbookOperation);
ZEM_JSON_CODEC(zem::domain::PivotFieldArea);
ZEM_JSON_CODEC(zem::domain::PivotFieldDataType);
ZEM_JSON_CODEC(zem::domain::ShowValuesAsType);
ZEM_JSON_CODEC(zem::domain::ShowValuesAsPosition);
ZEM_JSON_CODEC(zem::domain::TextVerticalAlign);
ZEM_JSON_CODEC(zem::domain::TextReadingOrder);
ZEM_JSON_CODEC(zem::domain::TextQualifier);
ZEM_JSON_CODEC(zem::domain::SplitViewDirection);
ZEM_JSON_CODEC(zem::domain::CopyRangeType);
ZEM_JSON_CODEC(zem::domain::FlipAxis);
ZEM_JSON_CODEC(zem::domain::SolverMinimize);
ZEM_JSON_CODEC(zem::domain::SolverMaximize);
ZEM_JSON_CODEC(zem::domain::SolverObjective);
ZEM_JSON_OBJECT_CODEC(zem::domain::LessEqualBound);
ZEM_JSON_OBJECT_CODEC(zem::domain::GreaterEqualBound);
ZEM_JSON_OBJECT_CODEC(zem::domain::EqualBound);
ZEM_JSON_CODEC(zem::domain::Constraint);
