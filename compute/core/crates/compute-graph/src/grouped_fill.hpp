#pragma once

// Work on many targets (sets kept in an array or a table by number) in the
// order of the targets instead of the order of the items: memory is then
// walked instead of jumped about, and on the worker pool the items are split
// by ranges of target numbers, so that no two tasks touch one target.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "platform/base/src/worker_pool.hpp"

namespace zem::graph {

// Below this many items the pool costs more than it saves.
inline constexpr std::size_t kMinPooledItems = 4096;

// The indexes of `targets` ordered by target, ascending within a target,
// and where each range of targets given to one task starts among them.
struct TargetOrder {
  std::vector<std::uint32_t> order;
  std::vector<std::size_t> range_start;
};

// Orders the items by their targets, each below target_count.
inline TargetOrder order_by_target(std::span<const std::uint32_t> targets, std::size_t target_count) {
  const std::size_t count = targets.size();
  TargetOrder result;
  result.order.resize(count);
  auto by_target = [&](std::uint32_t a, std::uint32_t b) { return targets[a] < targets[b]; };
  if (count < kMinPooledItems) {
    std::iota(result.order.begin(), result.order.end(), 0u);
    std::stable_sort(result.order.begin(), result.order.end(), by_target);
    result.range_start = {0, count};
    return result;
  }
  // Ranges of a power of two targets, at most kRanges of them: the items
  // are counted per piece of input and range, placed range by range, and
  // each range sorted on its own.
  constexpr std::size_t kRanges = 1024;
  constexpr std::size_t kPieces = 64;
  const unsigned shift = unsigned(std::countr_zero(std::bit_ceil((target_count + kRanges - 1) / kRanges)));
  const std::size_t ranges = ((target_count - 1) >> shift) + 1;
  auto piece_begin = [&](std::size_t piece) { return count * piece / kPieces; };
  std::vector<std::size_t> place(kPieces * ranges, 0);
  parallel_for(kPieces, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t piece = begin; piece < end; ++piece) {
      for (std::size_t i = piece_begin(piece); i < piece_begin(piece + 1); ++i) {
        ++place[piece * ranges + (targets[i] >> shift)];
      }
    }
  });
  result.range_start.resize(ranges + 1);
  std::size_t at = 0;
  for (std::size_t range = 0; range < ranges; ++range) {
    result.range_start[range] = at;
    for (std::size_t piece = 0; piece < kPieces; ++piece) {
      std::size_t n = place[piece * ranges + range];
      place[piece * ranges + range] = at;
      at += n;
    }
  }
  result.range_start[ranges] = at;
  parallel_for(kPieces, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t piece = begin; piece < end; ++piece) {
      for (std::size_t i = piece_begin(piece); i < piece_begin(piece + 1); ++i) {
        result.order[place[piece * ranges + (targets[i] >> shift)]++] = std::uint32_t(i);
      }
    }
  });
  // Within a range, a counting sort by the target's offset in the range.
  const std::size_t width = std::size_t(1) << shift;
  parallel_for(ranges, 1, [&](std::size_t begin, std::size_t end) {
    std::vector<std::uint32_t> before(width + 1);
    std::vector<std::uint32_t> sorted;
    for (std::size_t range = begin; range < end; ++range) {
      std::span<std::uint32_t> items(result.order.data() + result.range_start[range],
                                     result.range_start[range + 1] - result.range_start[range]);
      const std::size_t first = range << shift;
      std::fill(before.begin(), before.end(), 0u);
      for (std::uint32_t i : items) ++before[targets[i] - first + 1];
      for (std::size_t t = 0; t < width; ++t) before[t + 1] += before[t];
      sorted.resize(items.size());
      for (std::uint32_t i : items) sorted[before[targets[i] - first]++] = i;
      std::copy(sorted.begin(), sorted.end(), items.begin());
    }
  });
  return result;
}

// Calls fill(target, items) once per target that has items, with the
// indexes i whose targets[i] is that target, ascending; targets of
// different ranges are filled in parallel. Returns the sum of what the
// calls return (a count of the targets they changed, say).
template <class Fill>
std::size_t fill_by_target(std::span<const std::uint32_t> targets, std::size_t target_count, Fill fill) {
  TargetOrder sorted = order_by_target(targets, target_count);
  std::atomic<std::size_t> total = 0;
  parallel_for(sorted.range_start.size() - 1, 1, [&](std::size_t first_range, std::size_t end_range) {
    std::span<const std::uint32_t> items(sorted.order.data() + sorted.range_start[first_range],
                                         sorted.range_start[end_range] - sorted.range_start[first_range]);
    std::size_t mine = 0;
    for (std::size_t begin = 0; begin < items.size();) {
      std::uint32_t target = targets[items[begin]];
      std::size_t end = begin + 1;
      while (end < items.size() && targets[items[end]] == target) ++end;
      mine += fill(target, items.subspan(begin, end - begin));
      begin = end;
    }
    total += mine;
  });
  return total;
}

}  // namespace zem::graph
