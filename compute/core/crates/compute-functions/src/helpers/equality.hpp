#pragma once

// Equality of cell values with texts compared without regard to letter case,
// as the criteria caches, multi-criteria aggregates and pivots match values.

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::fn {

// Same kind and equal: numbers by floating-point equality, texts by their
// lower-case mappings (byte folding when both are ASCII), errors by kind,
// arrays of one shape element by element. Empty equals only Empty.
bool values_equal_ignore_case(const value::CellValue& a, const value::CellValue& b);

}  // namespace zem::fn
