#pragma once

// What one recalculation changed, as the host receives it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/value_kind.hpp"

namespace zem::domain {

struct ChangedCell {
  std::string cellId;
  std::string sheetId;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  value::CellValue value;
  std::optional<std::string> displayText;
  std::optional<std::uint16_t> formatIdx;
  std::uint16_t extraFlags = 0;
  std::optional<value::CellValue> oldValue;

  friend bool operator==(const ChangedCell&, const ChangedCell&) = default;
};

struct ProjectionCell {
  std::string cellId;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  value::CellValue value;

  friend bool operator==(const ProjectionCell&, const ProjectionCell&) = default;
};

// The cells an array result spills onto.
struct ProjectionChange {
  std::string sourceCellId;
  std::string sheetId;
  std::vector<ProjectionCell> projectionCells;

  friend bool operator==(const ProjectionChange&, const ProjectionChange&) = default;
};

// A cell whose evaluation failed, with the message.
struct RecalcCellError {
  std::string cellId;
  std::string sheetId;
  std::string error;

  friend bool operator==(const RecalcCellError&, const RecalcCellError&) = default;
};

enum class ValidationCode {
  TypeMismatch,
  InvalidFormat,
  Required,
  MinValue,
  MaxValue,
  MinLength,
  MaxLength,
  Pattern,
  Enum,
  Unique,
  Formula,
  InvalidEmail,
  InvalidUrl,
  InvalidPhone,
  InvalidCurrency,
  InvalidPercentage,
  InvalidInteger,
  InvalidDate,
};

enum class ValidationSeverity { Error, Warning, Info };

struct ValidationIssue {
  ValidationCode code = ValidationCode::TypeMismatch;
  std::string message;
  ValidationSeverity severity = ValidationSeverity::Error;

  friend bool operator==(const ValidationIssue&, const ValidationIssue&) = default;
};

// The schema issues of one changed cell.
struct ValidationAnnotation {
  std::string cellId;
  std::string sheetId;
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  std::vector<ValidationIssue> errors;
  ValueKind expectedType = ValueKind::Any;
  ValueKind actualType = ValueKind::Any;

  friend bool operator==(const ValidationAnnotation&, const ValidationAnnotation&) = default;
};

// The counters of one pass; a fresh record is all zero and false.
struct RecalcMetrics {
  std::uint64_t cellsEvaluated = 0;
  std::uint64_t cellsSkippedClean = 0;
  std::uint64_t cellsWithErrors = 0;
  std::uint64_t topoLevels = 0;
  std::uint64_t maxDepsPerCell = 0;
  std::uint64_t totalDepEdges = 0;
  std::uint64_t rangeScans = 0;
  std::uint64_t rangeScanTotalCells = 0;
  std::uint64_t rangeScanMaxCells = 0;
  std::uint64_t cacheHits = 0;
  std::uint64_t cacheMisses = 0;
  std::uint64_t cacheRebuilds = 0;
  std::uint64_t cacheEvictions = 0;
  std::uint64_t aggPrepassGroups = 0;
  std::uint64_t aggPrepassCells = 0;
  std::uint64_t levelsParallel = 0;
  std::uint64_t levelsSequential = 0;
  std::uint64_t parallelBatchCells = 0;
  std::uint64_t hashmapInserts = 0;
  std::uint64_t hashmapCapacityGrows = 0;
  std::uint64_t projectionsRegistered = 0;
  std::uint64_t projectionsMaterialized = 0;
  std::uint64_t projectionConflicts = 0;
  bool timedOut = false;
  bool hasCircularRefs = false;
  bool iterativeConverged = false;
  std::uint32_t iterativeIterations = 0;
  double iterativeMaxDelta = 0;
  std::uint32_t circularCellCount = 0;

  friend bool operator==(const RecalcMetrics&, const RecalcMetrics&) = default;
};

struct RecalcResult {
  std::vector<ChangedCell> changedCells;
  std::vector<ProjectionChange> projectionChanges;
  std::vector<RecalcCellError> errors;
  std::vector<ValidationAnnotation> validationAnnotations;
  RecalcMetrics metrics;
  // Values held before the operation, by cell identity text.
  std::map<std::string, value::CellValue> oldValues;

  friend bool operator==(const RecalcResult&, const RecalcResult&) = default;
};

}  // namespace zem::domain
