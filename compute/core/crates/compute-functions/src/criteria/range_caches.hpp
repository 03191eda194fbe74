#pragma once

// Per-thread caches keyed by a range's content: the sorted numbers behind the
// ranking functions and the frequency maps behind SUMIF, COUNTIF, AVERAGEIF
// and two-argument COUNTIFS. One build per distinct content and pass, then
// lookups.

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <vector>

#include "compute/core/crates/types/value-types/src/coerce.hpp"

namespace zem::fn {

using MatchKey = value::CriteriaKey;
inline MatchKey match_key(const value::CellValue& v) { return value::criteria_key(v); }

// Kind and content of each value in order (a text's bytes, a number's bits,
// an error's kind without message, an array's element count).
std::uint64_t content_fingerprint(std::span<const value::CellValue> values, std::uint64_t seed);

using SharedNumbers = std::shared_ptr<const std::vector<double>>;
// The numbers among the values, sorted ascending; the first error ends it with its kind.
std::expected<SharedNumbers, value::CellErrorKind> sorted_values_cached(std::span<const value::CellValue> values);

struct KeyedSum {
  double sum = 0;
  std::uint64_t count = 0;  // numbers added
};

// The positions of `range` whose key equals the criterion's (the empty text's
// key also takes Empty positions), over the paired values of `sum` at those
// positions: the first error met in position order, or the sum and count of numbers.
std::expected<KeyedSum, value::CellErrorKind> sum_by_key_cached(std::span<const value::CellValue> range,
                                                                std::span<const value::CellValue> sum,
                                                                const value::CellValue& criterion);
std::uint64_t count_by_key_cached(std::span<const value::CellValue> range, const value::CellValue& criterion);

void clear_sorted_cache();
void clear_frequency_cache();

// Compensated (Kahan) summation.
struct CompensatedSum {
  double sum = 0;
  double compensation = 0;
  void add(double x) {
    const double y = x - compensation;
    const double t = sum + y;
    compensation = (t - sum) - y;
    sum = t;
  }
};

}  // namespace zem::fn
