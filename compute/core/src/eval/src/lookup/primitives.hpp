#pragma once

// The searches the lookup built-ins share over values already evaluated:
// bisection over the values of the key's kind, the position search behind
// MATCH and the first-column search behind VLOOKUP.

#include <cstddef>
#include <optional>
#include <span>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"

namespace zem::core::eval {

// The position of the last element not greater (ascending) or not less
// (descending) than the key among the elements comparable with it; the
// probing is fixed, so unsorted data gives whatever it meets.
std::optional<std::size_t> approximate_search(const value::CellValue& key, std::span<const value::CellValue> list,
                                              bool ascending);

// MATCH: 1-based position, #N/A when nothing is found, #VALUE! for a match
// type other than 1, 0 and -1. Exact matching takes texts literally.
value::CellValue match_in_values(const value::CellValue& key, std::span<const value::CellValue> list, int match_type);

// VLOOKUP over an array: the value in the found row at the column offset;
// #N/A when no row is found, #REF! for an offset past the table. An exact
// text key with unescaped wildcards matches rows by their display text.
value::CellValue lookup_in_table(const value::CellValue& key, const value::CellArray& table, std::size_t column_offset,
                                 bool exact);

}  // namespace zem::core::eval
