#pragma once

// The single entry through which node evaluation runs a named function call:
// the evaluator's own built-ins by name, every other name through the
// function library.

#include <expected>
#include <string_view>
#include <vector>

#include "compute/core/src/eval/src/engine/builtins.hpp"

namespace zem::core::eval {

// `name` is upper case; LET and LAMBDA never come here.
ValueResult call_builtin(EvalContext& ctx, std::string_view name, NodeArgs args);

// Whether the name is one of the evaluator's own built-ins.
bool is_evaluator_builtin(std::string_view name);

// Every argument evaluated in order to a plain value (an empty slot gives the
// empty value); the first ComputeError ends it.
std::expected<std::vector<CellValue>, ComputeError> evaluate_arguments(EvalContext& ctx, NodeArgs args);

}  // namespace zem::core::eval
