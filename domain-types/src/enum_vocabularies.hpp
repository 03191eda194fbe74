#pragma once

// Small closed vocabularies that records of many neighbours carry by name,
// and the solver's objective and constraints.

#include <string>
#include <variant>

#include "platform/json/src/unions.hpp"

namespace zem::domain {

enum class DateGroupingUnit : unsigned char { year, quarter, month, week, day, hour, minute, second };
enum class SlicerSourceType : unsigned char { table, pivot };
enum class SlicerFieldArea : unsigned char { row, column, filter };
enum class SlicerSortOrder : unsigned char { ascending, descending, dataSourceOrder };
enum class ObjectFillType : unsigned char { solid, gradient, pattern, pictureAndTexture, none };
using ShapeFillType = ObjectFillType;
enum class ShapeOutlineStyle : unsigned char { none, solid, dashed, dotted };
enum class LineEndSize : unsigned char { sm, med, lg };
enum class SolverMethod : unsigned char {
  Auto,
  RootFinding,
  NelderMead,
  BFGS,
  LBFGSB,
  Simplex,
  MixedInteger,
  GlobalEvolution,
};
enum class WorkbookOperation : unsigned char {
  addSheet,
  deleteSheet,
  renameSheet,
  moveSheet,
  hideSheet,
  unhideSheet,
  copySheet,
};
enum class PivotFieldArea : unsigned char { row, column, value, filter };
enum class PivotFieldDataType : unsigned char { string, number, date, boolean, empty, error };
enum class ShowValuesAsType : unsigned char {
  noCalculation,
  percentOfGrandTotal,
  percentOfColumnTotal,
  percentOfRowTotal,
  percentOfParentRowTotal,
  percentOfParentColumnTotal,
  difference,
  percentDifference,
  runningTotal,
  percentRunningTotal,
  rankAscending,
  rankDescending,
  index,
};
enum class ShowValuesAsPosition : unsigned char { previous, next };
enum class TextVerticalAlign : unsigned char { top, middle, bottom, justified, distributed };
enum class TextReadingOrder : unsigned char { leftToRight, rightToLeft };
enum class TextQualifier : unsigned char { doubleQuote, singleQuote, none };
enum class SplitViewDirection : unsigned char { horizontal, vertical, both };
enum class CopyRangeType : unsigned char { all, formulas, values, formats };
enum class FlipAxis : unsigned char { horizontal, vertical };

// What the solver aims at: a target value, or the least or greatest result.
struct SolverMinimize : json::Unit {};
struct SolverMaximize : json::Unit {};
struct SolverObjective : std::variant<double, SolverMinimize, SolverMaximize> {
  using variant::variant;
};

enum class BoundKind : unsigned char { lessEqual, greaterEqual, equal };
template <BoundKind>
struct ConstraintBound {
  std::string cell_id;
  double value = 0;

  friend bool operator==(const ConstraintBound&, const ConstraintBound&) = default;
};
using LessEqualBound = ConstraintBound<BoundKind::lessEqual>;
using GreaterEqualBound = ConstraintBound<BoundKind::greaterEqual>;
using EqualBound = ConstraintBound<BoundKind::equal>;
// A constraint on one cell: a bound, or that it holds an integer.
struct Constraint : std::variant<LessEqualBound, GreaterEqualBound, EqualBound, std::string> {
  using variant::variant;
};

}  // namespace zem::domain
