#pragma once

// The evaluator's own built-in functions: the bodies that work on argument
// expressions, and the families that provide them. A family is a list of
// bodies under their names; the call dispatch joins them with its table of
// built-in names, so a body plugs in by appearing in a family.

#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

using NodeArgs = std::span<const parser::NodePtr>;

// A body gets the argument expressions unevaluated and evaluates what it needs.
using BuiltinBody = ValueResult (*)(EvalContext& ctx, NodeArgs args);
// A fast path that may decline (no value): the call then goes to the library
// function of the same name, which evaluates the arguments afresh.
using FastPathResult = std::expected<std::optional<CellValue>, ComputeError>;
using FastPathBody = FastPathResult (*)(EvalContext& ctx, NodeArgs args);

struct BuiltinBodyEntry {
  std::string_view name;
  BuiltinBody body = nullptr;
  FastPathBody fast_path = nullptr;
};

// The families.
std::span<const BuiltinBodyEntry> aggregate_builtin_bodies();
std::span<const BuiltinBodyEntry> special_builtin_bodies();
std::span<const BuiltinBodyEntry> lookup_builtin_bodies();

}  // namespace zem::core::eval
