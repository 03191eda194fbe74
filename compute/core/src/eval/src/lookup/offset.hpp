#pragma once

// OFFSET: a rectangle placed relative to a written reference, as the value
// of its cells or as a reference for the range operator and INDEX.

#include "compute/core/src/eval/src/lookup/reference.hpp"

namespace zem::core::eval {

// The value form: the target cell's value or the rectangle's array; faults
// are error values, except a base whose cell no longer exists.
ValueResult eval_offset(EvalContext& ctx, NodeArgs args);

// The reference form: faults are evaluation errors "OFFSET: ...".
std::expected<ReferenceArea, ComputeError> offset_reference(EvalContext& ctx, NodeArgs args);

}  // namespace zem::core::eval
