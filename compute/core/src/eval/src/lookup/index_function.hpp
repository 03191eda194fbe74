#pragma once

// INDEX: a cell, row, column or the whole of its first argument by 1-based
// numbers, over a reference (reading only the cells it returns) or over a
// value; and INDEX as a reference for the range operator.

#include "compute/core/src/eval/src/lookup/reference.hpp"

namespace zem::core::eval {

ValueResult eval_index(EvalContext& ctx, NodeArgs args);

// The reference form: faults are evaluation errors "INDEX: ...".
std::expected<ReferenceArea, ComputeError> index_reference(EvalContext& ctx, NodeArgs args);

// An array (or a single value standing for one) indexed by row and column
// numbers; 0 selects a whole row or column.
CellValue index_cell_array(const CellArray& array, std::uint64_t row, std::uint64_t col, bool col_given);

}  // namespace zem::core::eval
