#include "compute/core/src/eval/src/engine/builtin_call.hpp"

#include <array>
#include <fmt/format.h>

#include "compute/core/crates/compute-functions/src/call.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"

namespace zem::core::eval {

namespace {

// How the dispatcher treats a built-in's name before any argument is looked at.
enum class Route : std::uint8_t {
  Body,      // the family body
  Criteria,  // the family's fast path, then the library function
  Library,   // arguments evaluated as they are, then the library function by name
  Calc,      // always #CALC!
};

constexpr std::uint16_t kAny = 0xFFFF;

struct BuiltinRow {
  std::string_view name;
  std::uint16_t min_args = 0;  // a count outside the bounds is #VALUE!,
  std::uint16_t max_args = kAny;  // nothing evaluated
  bool even = false;
  Route route = Route::Body;
};

constexpr BuiltinRow own(std::string_view name) { return {name}; }
constexpr BuiltinRow exactly(std::string_view name, std::uint16_t n) { return {name, n, n}; }
constexpr BuiltinRow between(std::string_view name, std::uint16_t lo, std::uint16_t hi) { return {name, lo, hi}; }
constexpr BuiltinRow at_least(std::string_view name, std::uint16_t n) { return {name, n}; }
constexpr BuiltinRow library(std::string_view name) { return {name, 0, kAny, false, Route::Library}; }
constexpr BuiltinRow criteria(std::string_view name) { return {name, 0, kAny, false, Route::Criteria}; }

constexpr BuiltinRow kBuiltins[] = {
    between("IF", 1, 3), at_least("OR", 1),
    own("SUM"), own("MIN"), own("MAX"), at_least("AND", 1), exactly("NOT", 1), own("ROW"), own("MAP"), own("NOW"),
    {"IFS", 2, kAny, true},
    exactly("IFNA", 2), at_least("CELL", 1), exactly("ROWS", 1), own("SCAN"), own("MODE"), library("DSUM"),
    library("DGET"), library("DMAX"), library("DMIN"), library("DVAR"), between("RANK", 2, 3),
    own("COUNT"), own("INDEX"), own("MATCH"), own("BYROW"), own("BYCOL"), own("TODAY"),
    {"TABLE", 0, kAny, false, Route::Calc}, library("DVARP"), exactly("SMALL", 2), exactly("LARGE", 2),
    criteria("SUMIF"),
    own("COUNTA"), own("XMATCH"), own("OFFSET"), own("COLUMN"), own("SHEETS"), own("SINGLE"), own("REDUCE"),
    at_least("MEDIAN", 1), library("DCOUNT"), library("DSTDEV"), criteria("SUMIFS"), criteria("MAXIFS"),
    criteria("MINIFS"),
    own("AVERAGE"), exactly("IFERROR", 2), own("VLOOKUP"), own("HLOOKUP"), own("XLOOKUP"), exactly("COLUMNS", 1),
    library("DCOUNTA"), library("DSTDEVP"), between("RANK.EQ", 2, 3), criteria("COUNTIF"),
    own("INDIRECT"), own("SUBTOTAL"), exactly("QUARTILE", 2), library("DAVERAGE"), library("DPRODUCT"),
    between("RANK.AVG", 2, 3), criteria("COUNTIFS"),
    own("MAKEARRAY"), own("ISOMITTED"), own("AGGREGATE"), exactly("ISFORMULA", 1), own("MODE.SNGL"),
    criteria("AVERAGEIF"),
    own("COUNTBLANK"), exactly("PERCENTILE", 2), own("SUMPRODUCT"), criteria("AVERAGEIFS"),
    own("ANCHORARRAY"), between("PERCENTRANK", 2, 3),
    exactly("QUARTILE.INC", 2), exactly("QUARTILE.EXC", 2), own("GETPIVOTDATA"),
    exactly("PERCENTILE.INC", 2), exactly("PERCENTILE.EXC", 2),
    between("PERCENTRANK.INC", 2, 3), between("PERCENTRANK.EXC", 2, 3),
};

constexpr std::size_t kLongest = 15;

// A built-in name with the body its family gives.
struct Builtin {
  const BuiltinRow* row = nullptr;
  BuiltinBody body = nullptr;
  FastPathBody fast_path = nullptr;
};

// Names grouped by length; a group is tried in table order.
class BuiltinTable {
 public:
  BuiltinTable() {
    for (const BuiltinRow& row : kBuiltins) {
      Builtin b{&row};
      for (auto family : {aggregate_builtin_bodies(), special_builtin_bodies(), lookup_builtin_bodies()}) {
        for (const BuiltinBodyEntry& e : family) {
          if (e.name != row.name) continue;
          if (e.body != nullptr) b.body = e.body;
          if (e.fast_path != nullptr) b.fast_path = e.fast_path;
        }
      }
      groups_[row.name.size()].push_back(b);
    }
  }

  const Builtin* find(std::string_view name) const {
    if (name.size() > kLongest) return nullptr;
    for (const Builtin& b : groups_[name.size()]) {
      if (b.row->name == name) return &b;
    }
    return nullptr;
  }

 private:
  std::array<std::vector<Builtin>, kLongest + 1> groups_;
};

const BuiltinTable& builtin_table() {
  static const BuiltinTable table;
  return table;
}

bool arity_fits(const BuiltinRow& row, std::size_t n) {
  return n >= row.min_args && (row.max_args == kAny || n <= row.max_args) && (!row.even || n % 2 == 0);
}

ValueResult call_library(EvalContext& ctx, std::string_view name, NodeArgs args) {
  const fn::RegisteredFunction* entry = fn::lookup_function(name);
  if (entry == nullptr) return make_error_value(CellErrorKind::Name, fmt::format("Unknown function '{}'", name));
  std::vector<CellValue> values;
  values.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i]->kind() == ASTNode::Kind::Omitted) {
      values.push_back(entry->default_arg(std::uint32_t(i)).value_or(CellValue()));
    } else {
      values.push_back(ZEM_TRY(evaluate_argument(ctx, *args[i])));
    }
  }
  if (std::optional<CellValue> e = fn::check_arg_count(*entry, name, values.size())) return std::move(*e);
  return fn::call_registered_function(*entry, values);
}

}  // namespace

bool is_evaluator_builtin(std::string_view name) { return builtin_table().find(name) != nullptr; }

std::expected<std::vector<CellValue>, ComputeError> evaluate_arguments(EvalContext& ctx, NodeArgs args) {
  std::vector<CellValue> values;
  values.reserve(args.size());
  for (const parser::NodePtr& arg : args) values.push_back(ZEM_TRY(evaluate_argument(ctx, *arg)));
  return values;
}

ValueResult call_builtin(EvalContext& ctx, std::string_view name, NodeArgs args) {
  const Builtin* b = builtin_table().find(name);
  if (b == nullptr) return call_library(ctx, name, args);
  if (!arity_fits(*b->row, args.size())) return CellValue::error(CellErrorKind::Value);
  switch (b->row->route) {
    case Route::Calc:
      return CellValue::error(CellErrorKind::Calc);
    case Route::Library: {
      std::vector<CellValue> values = ZEM_TRY(evaluate_arguments(ctx, args));
      return fn::call_function_by_name(name, values);
    }
    case Route::Criteria:
      if (b->fast_path != nullptr) {
        if (std::optional<CellValue> v = ZEM_TRY(b->fast_path(ctx, args))) return std::move(*v);
      }
      return call_library(ctx, name, args);
    case Route::Body:
      break;
  }
  if (b->body == nullptr) return std::unexpected(not_available(fmt::format("function '{}'", name)));
  return b->body(ctx, args);
}

}  // namespace zem::core::eval
