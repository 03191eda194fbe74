#pragma once

#include "compute/core/src/eval/src/engine/builtins.hpp"

namespace zem::core::eval {

// VLOOKUP and HLOOKUP(lookup_value, table, index, [range_lookup]): the cell
// of the found row (column) in the index-th column (row) of the table.
ValueResult eval_vlookup(EvalContext& ctx, NodeArgs args);
ValueResult eval_hlookup(EvalContext& ctx, NodeArgs args);

// HLOOKUP over an array table: the first row searched, the offset-th row read.
CellValue hlookup_array_search(const CellValue& key, const CellArray& table, std::uint64_t offset, bool exact);

}  // namespace zem::core::eval
