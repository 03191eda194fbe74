#pragma once

// For an exact criterion over an array: the positions holding each key,
// built once per array and pass. For any other criterion: the predicate's
// match bitset, computed once per range, criterion and pass. Both per thread.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "compute/core/crates/compute-functions/src/criteria/range_caches.hpp"
#include "compute/core/crates/compute-functions/src/criteria/row_bitset.hpp"

namespace zem::fn {

struct ColumnIndex {
  std::unordered_map<MatchKey, std::vector<std::uint32_t>> positions;  // ascending
  std::uint32_t count = 0;
};
using SharedColumnIndex = std::shared_ptr<const ColumnIndex>;

SharedColumnIndex build_column_index(std::span<const value::CellValue> values);

// None for anything but an array.
SharedColumnIndex column_index_for_array(const value::CellValue& range);

// A grid column slice named by its location; the values given with a location
// already in the table are not looked at.
struct ColumnLocation {
  std::uint64_t sheet_high = 0, sheet_low = 0;
  std::uint32_t col = 0, first_row = 0, last_row = 0;
  friend bool operator==(const ColumnLocation&, const ColumnLocation&) = default;
};
SharedColumnIndex column_index_for_location(const ColumnLocation& at, std::span<const value::CellValue> values);

// The positions whose key is the criterion's; the empty text's key also takes Empty.
RowBitset column_index_bitset(const ColumnIndex& index, const value::CellValue& criterion);

// ANDs the match bitset of (range, criterion) into the accumulator.
void criteria_bitmask_cached(RowBitset& accumulator, const value::CellValue& range, const value::CellValue& criterion);

void clear_column_index_cache();
void clear_bitmask_cache();

}  // namespace zem::fn
