#pragma once

// The statistics a conditional-format rule compares a cell against,
// gathered once per rule over the values of all its ranges.

#include <optional>
#include <span>
#include <string_view>

#include "compute/core/crates/compute-cf/src/cf_range_stats.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::core::scheduler {

// Errors, empty values and arrays count in none of the statistics.
cf::CfRangeStats compute_cf_stats(std::span<const value::CellValue> values);

// A text that reads wholly as a number without an exponent: an optional
// sign, then digits with an optional decimal point, or the words for
// infinity and not-a-number in any letter case.
std::optional<double> numeric_text(std::string_view text);

}  // namespace zem::core::scheduler
