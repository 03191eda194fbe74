#pragma once

#include "compute/core/src/eval/src/engine/builtins.hpp"

namespace zem::core::eval {

// MATCH(lookup_value, lookup_array, [match_type]): 1-based position, or an
// array of positions for an array of lookup values.
ValueResult eval_match(EvalContext& ctx, NodeArgs args);

}  // namespace zem::core::eval
