#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#ifndef ZEM_POOL_OVER_THREADS
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#endif

namespace zem {

// Pool threads get the engine thread's stack, since one evaluation may nest deeply.
inline constexpr std::size_t worker_stack_size = std::size_t{16} << 20;

// Fixes the pool's thread stack size, once per process and before the pool's
// first thread starts; every parallel call below goes through it.
void prepare_worker_pool();

// How many threads, the caller's included, a parallel call may use: the
// processors this process may run on, not all those online.
std::size_t worker_count();

#ifdef ZEM_POOL_OVER_THREADS
namespace pool_detail {

using PieceFn = void (*)(void* body, std::size_t begin, std::size_t end);

// The race detector's build: plain threads it can see through, since the
// system's pool library is not built for it.
void run_pieces_on_threads(std::size_t count, std::size_t grain, PieceFn piece, void* body);

}  // namespace pool_detail
#endif

// Runs body(begin, end) over [0, count) in pieces of at most `grain` indexes.
// The calling thread takes part and returns when every piece is done.
template <class Body>
void parallel_for(std::size_t count, std::size_t grain, Body&& body) {
  prepare_worker_pool();
  if (count == 0) return;
  if (grain == 0) grain = 1;
  // One piece: handing it to the pool would cost more than most pieces take.
  if (count <= grain) {
    body(std::size_t(0), count);
    return;
  }
#ifdef ZEM_POOL_OVER_THREADS
  using Plain = std::remove_reference_t<Body>;
  pool_detail::run_pieces_on_threads(
      count, grain, [](void* b, std::size_t begin, std::size_t end) { (*static_cast<Plain*>(b))(begin, end); },
      const_cast<void*>(static_cast<const void*>(std::addressof(body))));
#else
  tbb::parallel_for(
      tbb::blocked_range<std::size_t>(0, count, grain),
      [&body](const tbb::blocked_range<std::size_t>& piece) { body(piece.begin(), piece.end()); },
      tbb::simple_partitioner{});
#endif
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
  parallel_for(2, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      if (i == 0) first();
      else second();
    }
  });
}

}  // namespace zem
