#pragma once

// The interface through which evaluation reads cells and ranges, and the
// state of one top-level evaluation. Two contexts implement the interface:
// the mirror context (the workbook as stored) and the override context
// (what-if values laid over it); the evaluator is written once against it.

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/src/flat_hash.hpp"
#include "compute/core/crates/compute-graph/src/precedent.hpp"
#include "compute/core/crates/compute-parser/src/ast.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/eval/src/engine/operators.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "platform/base/src/try.hpp"

namespace zem::core::eval {

using cell::CellId;
using cell::SheetId;
using parser::ASTNode;
using parser::RangeType;
using parser::RefTarget;
using value::CellArray;
using value::CellErrorKind;
using value::CellValue;
using value::SharedArray;

// A function value made by LAMBDA: its parameters, the scopes it saw and its body.
struct LambdaValue;
using LambdaRef = std::shared_ptr<const LambdaValue>;

// What a node evaluates to: a value, or a function value when `lambda` is set.
struct EvalValue {
  CellValue value;
  LambdaRef lambda;

  EvalValue() = default;
  EvalValue(CellValue v) : value(std::move(v)) {}
  explicit EvalValue(LambdaRef l) : lambda(std::move(l)) {}
  bool is_lambda() const { return lambda != nullptr; }
};

// One level of local names of LET and LAMBDA.
struct Scope {
  std::vector<std::pair<std::string, EvalValue>> bindings;
};

struct LambdaValue {
  std::vector<std::string> params;
  std::vector<Scope> captured;
  ASTNode body;
};

// Results of lambda-body nodes that do not depend on the parameters, kept by
// node address for one call of a higher-order function.
struct InvariantMemo {
  FlatSet<const ASTNode*> nodes;
  FlatMap<const ASTNode*, EvalValue> values;
};

class LookupIndexCache;

// Who is evaluating and over which store.
struct EvalHead {
  CellId current_cell;
  SheetId current_sheet;
  const mirror::DocMirror* mirror = nullptr;
};

using graph::RangeKey;

inline std::uint64_t rect_rows(const RangeKey& r) { return std::uint64_t(r.r2) - r.r1 + 1; }
inline std::uint64_t rect_cols(const RangeKey& r) { return std::uint64_t(r.c2) - r.c1 + 1; }

using RangeResult = std::expected<SharedArray, CellErrorKind>;

class EvalDataAccess {
 public:
  explicit EvalDataAccess(EvalHead head) : head_(head) {}
  virtual ~EvalDataAccess() = default;
  const EvalHead& head() const { return head_; }
  const mirror::DocMirror& mirror() const { return *head_.mirror; }

  // The referenced cell's value; what a target naming nothing reads as is the context's.
  virtual CellValue get_cell_value(const RefTarget& target) = 0;
  // The referenced cell's value read in place where the context holds it so,
  // else null and get_cell_value answers.
  virtual const CellValue* peek_cell_value(const RefTarget&) { return nullptr; }
  // The cell's value by identity, empty when there is none.
  virtual CellValue get_cell_value_by_id(CellId cell) = 0;
  // The whole value of a formula cell anchoring an array; none when it is not
  // one or holds nothing.
  virtual std::optional<CellValue> get_anchor_value(CellId anchor);
  // The rectangle's values row by row; #REF! when an end cannot be located.
  virtual RangeResult get_range_values(const RefTarget& start, const RefTarget& end, RangeType type) = 0;

  // Capabilities the mirror context offers and the override context lacks.
  virtual LookupIndexCache* lookup_index_cache() { return nullptr; }
  virtual bool reads_stored_columns() const { return false; }

 private:
  EvalHead head_;
};

// (sheet, row, column) of a target: a positional one as it is, a resolved one
// through the cell index, else the current sheet's identities.
struct Located {
  SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};
std::optional<Located> resolve_cell_id(const EvalHead& head, CellId cell);
std::optional<Located> resolve_ref(const EvalHead& head, const RefTarget& target);

// The rectangle a range reads once both ends are located and the bounds cut
// to the sheet's extent, #REF! for ends not located or on two sheets. `Empty` stands for the empty array; `Unknown` is a
// rectangle on a sheet the store does not hold, kept within 1000 rows and
// columns, which each context fills its own way.
// A rectangle of more cells than this is #NUM!, as any array value too
// large (a whole grid holds 17 billion cells).
inline constexpr std::uint64_t max_range_cells = max_array_cells;

struct RangeBounds {
  enum class Kind { Rect, Empty, Unknown } kind = Kind::Empty;
  RangeKey rect;
};
std::expected<RangeBounds, CellErrorKind> range_bounds(const EvalHead& head, const RefTarget& start,
                                                       const RefTarget& end, RangeType type);

SharedArray empty_array();

// The state of one top-level evaluation.
struct EvalContext {
  explicit EvalContext(EvalDataAccess& data) : data(data) {}
  std::vector<Scope> scopes;
  std::optional<std::chrono::steady_clock::time_point> deadline;
  EvalDataAccess& data;
  InvariantMemo* memo = nullptr;
  std::uint32_t eval_count = 0;
  std::uint32_t depth = 0;
};

inline constexpr std::uint32_t max_node_evaluations = 10'000'000;
inline constexpr std::uint32_t max_eval_depth = 512;
inline constexpr std::uint32_t max_scopes = 512;

using EvalResult = std::expected<EvalValue, ComputeError>;
using ValueResult = std::expected<CellValue, ComputeError>;

}  // namespace zem::core::eval
