#pragma once

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/parallel_invoke.h>
#include <oneapi/tbb/partitioner.h>

#include <cstddef>
#include <type_traits>
#include <vector>

namespace zem {

// Pool threads get the engine thread's stack, since one evaluation may nest deeply.
inline constexpr std::size_t worker_stack_size = std::size_t{16} << 20;

// Fixes the pool's thread stack size, once per process and before the pool's
// first thread starts; every parallel call below goes through it.
void prepare_worker_pool();

// Runs body(begin, end) over [0, count) in pieces of at most `grain` indexes.
// The calling thread takes part and returns when every piece is done.
template <class Body>
void parallel_for(std::size_t count, std::size_t grain, Body&& body) {
  prepare_worker_pool();
  if (count == 0) return;
  tbb::parallel_for(
      tbb::blocked_range<std::size_t>(0, count, grain == 0 ? 1 : grain),
      [&body](const tbb::blocked_range<std::size_t>& piece) { body(piece.begin(), piece.end()); },
      tbb::simple_partitioner{});
}

// Maps every index of [0, count) through f; results come back in index order.
template <class F>
auto parallel_map(std::size_t count, std::size_t grain, F&& f) -> std::vector<std::invoke_result_t<F&, std::size_t>> {
  std::vector<std::invoke_result_t<F&, std::size_t>> results(count);
  parallel_for(count, grain, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) results[i] = f(i);
  });
  return results;
}

// Runs both side by side on the pool and returns when both are done.
template <class First, class Second>
void run_side_by_side(First&& first, Second&& second) {
  prepare_worker_pool();
  tbb::parallel_invoke(first, second);
}

}  // namespace zem
