#pragma once

// Per-thread SUMIFS group maps: the first request over a set of column slices
// sums every row into the group of its criteria keys; later requests over the
// same slices, whatever their criteria values, are one lookup. Maps are
// immutable and shared between threads by reference count.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "compute/core/crates/compute-functions/src/criteria/range_caches.hpp"

namespace zem::fn {

// A run of stored values, named by its storage and row bounds; read only
// while a map is built from it.
struct ValueSlice {
  const void* storage = nullptr;
  std::uint64_t first = 0;
  std::uint64_t length = 0;
  const value::CellValue& (*read)(const void* storage, std::uint64_t row) = nullptr;

  const value::CellValue& at(std::uint64_t i) const;
  friend bool operator==(const ValueSlice& a, const ValueSlice& b) {
    return a.storage == b.storage && a.first == b.first && a.length == b.length;
  }
};
// A slice over a list of values held elsewhere.
ValueSlice slice_of(std::span<const value::CellValue> values);

struct SumifsGroup {
  bool error = false;
  value::CellErrorKind kind = value::CellErrorKind::Na;
  CompensatedSum sum;
};
struct KeyTupleHash {
  std::size_t operator()(const std::vector<MatchKey>& keys) const noexcept;
};
struct SumifsGroupMap {
  std::unordered_map<std::vector<MatchKey>, SumifsGroup, KeyTupleHash> groups;
};
using SharedGroupMap = std::shared_ptr<const SumifsGroupMap>;

struct SumifsAnswer {
  bool is_error = false;
  value::CellErrorKind kind = value::CellErrorKind::Na;
  double sum = 0;
};

// `keys` stand in the order of `criteria`; rows past a slice's length read as Empty.
SumifsAnswer sumifs_cached(std::span<const ValueSlice> criteria, const ValueSlice& sum, std::uint64_t rows,
                           std::span<const MatchKey> keys);
const SumifsGroup* group_map_lookup(const SumifsGroupMap& map, std::span<const MatchKey> keys);

// Moving entries between threads: the drained entries of this thread (its
// table left empty), and the seeding of another thread's table with them
// (keys it already holds are kept).
struct SumifsCacheEntry {
  std::vector<ValueSlice> criteria;
  ValueSlice sum;
  SharedGroupMap map;
};
using SumifsCacheSnapshot = std::vector<SumifsCacheEntry>;
SumifsCacheSnapshot drain_sumifs_cache();
void seed_sumifs_cache(const SumifsCacheSnapshot& snapshot);
std::size_t sumifs_cache_size();

void clear_sumifs_result_cache();

}  // namespace zem::fn
