#pragma once

// Turning argument lists into flat lists of values and numbers.

#include <expected>
#include <span>
#include <vector>

#include "compute/core/crates/compute-functions/src/registry.hpp"

namespace zem::fn {

// Every argument, arrays opened one level in row order; payloads are shared.
std::vector<value::CellValue> flatten_values(Args args);

// The elements of an array in row order, or the value itself.
std::span<const value::CellValue> array_element_refs(const value::CellValue& v);

// Numbers only, in order; the first error ends it with its kind.
std::expected<std::vector<double>, value::CellErrorKind> collect_numbers(Args values);

// Numbers; booleans as 1 and 0; texts as the number they read as (trimmed;
// the inf and nan words included), 0 when they read as none, skipped when
// empty; the first error ends it with its kind.
std::expected<std::vector<double>, value::CellErrorKind> collect_numbers_coercing_text(Args values);

}  // namespace zem::fn
