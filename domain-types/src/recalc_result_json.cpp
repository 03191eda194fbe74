#include "domain-types/src/recalc_result_json.hpp"

#include "platform/base/src/fatal_fault.hpp"
#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using zem::domain::ValidationCode;
using zem::domain::ValidationSeverity;
using zem::domain::ValueKind;

ZEM_JSON_UNIT_ENUM(ValueKind, "ValueKind", {ValueKind::String, "string"}, {ValueKind::Number, "number"},
                   {ValueKind::Boolean, "boolean"}, {ValueKind::Date, "date"}, {ValueKind::Null, "null"},
                   {ValueKind::Currency, "currency"}, {ValueKind::Percentage, "percentage"},
                   {ValueKind::Integer, "integer"}, {ValueKind::Email, "email"}, {ValueKind::Url, "url"},
                   {ValueKind::Phone, "phone"}, {ValueKind::Time, "time"}, {ValueKind::Company, "company"},
                   {ValueKind::Person, "person"}, {ValueKind::Stock, "stock"}, {ValueKind::Location, "location"},
                   {ValueKind::Distribution, "distribution"}, {ValueKind::Any, "any"});

ZEM_JSON_UNIT_ENUM(ValidationCode, "ValidationCode", {ValidationCode::TypeMismatch, "TYPE_MISMATCH"},
                   {ValidationCode::InvalidFormat, "INVALID_FORMAT"}, {ValidationCode::Required, "REQUIRED"},
                   {ValidationCode::MinValue, "MIN_VALUE"}, {ValidationCode::MaxValue, "MAX_VALUE"},
                   {ValidationCode::MinLength, "MIN_LENGTH"}, {ValidationCode::MaxLength, "MAX_LENGTH"},
                   {ValidationCode::Pattern, "PATTERN"}, {ValidationCode::Enum, "ENUM"},
                   {ValidationCode::Unique, "UNIQUE"}, {ValidationCode::Formula, "FORMULA"},
                   {ValidationCode::InvalidEmail, "INVALID_EMAIL"}, {ValidationCode::InvalidUrl, "INVALID_URL"},
                   {ValidationCode::InvalidPhone, "INVALID_PHONE"},
                   {ValidationCode::InvalidCurrency, "INVALID_CURRENCY"},
                   {ValidationCode::InvalidPercentage, "INVALID_PERCENTAGE"},
                   {ValidationCode::InvalidInteger, "INVALID_INTEGER"}, {ValidationCode::InvalidDate, "INVALID_DATE"});

ZEM_JSON_UNIT_ENUM(ValidationSeverity, "ValidationSeverity", {ValidationSeverity::Error, "error"},
                   {ValidationSeverity::Warning, "warning"}, {ValidationSeverity::Info, "info"});

ZEM_JSON_RECORD(zem::domain::ValidationIssue, "ValidationIssue", field<&Self::code>("code"),
                field<&Self::message>("message"), field<&Self::severity>("severity"));

ZEM_JSON_RECORD(zem::domain::ValidationAnnotation, "ValidationAnnotation", field<&Self::cellId>("cellId"),
                field<&Self::sheetId>("sheetId"), field<&Self::row>("row"), field<&Self::column>("column"),
                field<&Self::errors>("errors"), field<&Self::expectedType>("expectedType"),
                field<&Self::actualType>("actualType"));

ZEM_JSON_RECORD(zem::domain::ChangedCell, "ChangedCell", field<&Self::cellId>("cellId"),
                field<&Self::sheetId>("sheetId"), field<&Self::row>("row"), field<&Self::col>("col"),
                field<&Self::value>("value"), field<&Self::displayText>("displayText"),
                field<&Self::formatIdx>("formatIdx"), field<&Self::extraFlags>("extraFlags"),
                field<&Self::oldValue>("oldValue"));

ZEM_JSON_RECORD(zem::domain::ProjectionCell, "ProjectionCell", field<&Self::cellId>("cellId"),
                field<&Self::row>("row"), field<&Self::col>("col"), field<&Self::value>("value"));

ZEM_JSON_RECORD(zem::domain::ProjectionChange, "ProjectionChange", field<&Self::sourceCellId>("sourceCellId"),
                field<&Self::sheetId>("sheetId"), field<&Self::projectionCells>("projectionCells"));

ZEM_JSON_RECORD(zem::domain::RecalcCellError, "RecalcError", field<&Self::cellId>("cellId"),
                field<&Self::sheetId>("sheetId"), field<&Self::error>("error"));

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

ZEM_JSON_RECORD(zem::domain::RecalcResult, "RecalcResult", field<&Self::changedCells>("changedCells"),
                field<&Self::projectionChanges>("projectionChanges"), field<&Self::errors>("errors"),
                field<&Self::validationAnnotations>("validationAnnotations"), field<&Self::metrics>("metrics"),
                field<&Self::oldValues>("oldValues", dflt, omit_empty));

std::string zem::domain::serialize_recalc_result(const RecalcResult& result) {
  auto text = json::to_json_text(result);
  if (!text) fatal(text.error().display());
  return std::move(*text);
}
