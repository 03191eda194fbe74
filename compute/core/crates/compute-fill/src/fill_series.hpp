#pragma once

// The values that continue one line of an autofill source.

#include <cstddef>
#include <span>
#include <vector>

#include "compute/core/crates/compute-fill/src/fill_pattern.hpp"

namespace zem::fill {

// `count` values in fill order, continuing from the source value next to the
// filled cells (the last for sign +1, the first for -1). A reference value the
// pattern cannot continue repeats the source values instead.
std::vector<value::CellValue> fill_series(const FillPattern& pattern, std::span<const value::CellValue> values,
                                          std::size_t count, int sign, const NameLists& names,
                                          std::span<const CustomList> lists);

// values[k mod n] for k below count.
std::vector<value::CellValue> repeat_values(std::span<const value::CellValue> values, std::size_t count);

}  // namespace zem::fill
