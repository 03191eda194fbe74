#pragma once

#include <expected>
#include <optional>
#include <vector>

#include "compute/core/crates/compute-functions/src/registry.hpp"

namespace zem::fn {

// Real odd root for a negative base and a finite fractional exponent taken as
// p/q with an odd q up to 99 (-8 ^ (1/3) is -2); none when no such q fits or
// the power is not finite.
std::optional<double> odd_root_power(double base, double exponent);

// The numbers of PRODUCT-like arguments: numbers, booleans as 1 and 0; texts,
// empty values and arrays skipped; the first error ends it with its kind.
std::expected<std::vector<double>, value::CellErrorKind> collect_product_numbers(Args values);

}  // namespace zem::fn
