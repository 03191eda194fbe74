#pragma once

// SUMIF, COUNTIF, AVERAGEIF, SUMIFS, COUNTIFS, AVERAGEIFS, MAXIFS and MINIFS,
// with the two operations they share.

#include <cstdint>
#include <span>
#include <vector>

#include "compute/core/crates/compute-functions/src/criteria/row_bitset.hpp"
#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/registry.hpp"

namespace zem::fn {

// Whether plain key equality answers the criterion: no comparison operator,
// no unescaped wildcard, not the words TRUE or FALSE.
bool is_exact_match_criteria(const value::CellValue& criterion);

struct CriteriaBitsets {
  std::vector<RowBitset> cells;  // one per output cell, row-major
  std::size_t rows = 1, cols = 1;
};
// The range/criterion pairs from argument `first` on, ANDed per output cell.
CriteriaBitsets evaluate_criteria_pairs(Args args, std::size_t first);

}  // namespace zem::fn
