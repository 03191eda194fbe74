#include "platform/base/src/worker_pool.hpp"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#ifndef ZEM_POOL_OVER_THREADS
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#endif

namespace zem {

#ifndef ZEM_POOL_OVER_THREADS

void prepare_worker_pool() {
  // Never destroyed: detached engine threads may run parallel steps while the
  // process ends.
  static auto* control = new tbb::global_control(tbb::global_control::thread_stack_size, worker_stack_size);
  (void)control;
}

std::size_t worker_count() { return std::size_t(tbb::info::default_concurrency()); }

#else

void prepare_worker_pool() {}

std::size_t worker_count() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::size_t(std::max(1, CPU_COUNT(&set)));
}

namespace pool_detail {

namespace {

// One call's pieces, taken in turn by the caller and its helper threads; the
// first exception a piece throws is rethrown to the caller.
struct Pieces {
  std::size_t count;
  std::size_t grain;
  PieceFn piece;
  void* body;
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::exception_ptr failure;

  void run() {
    for (;;) {
      std::size_t begin = next.fetch_add(grain);
      if (begin >= count) return;
      try {
        piece(body, begin, std::min(count, begin + grain));
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        next = count;
      }
    }
  }
};

void* run_helper(void* pieces) {
  static_cast<Pieces*>(pieces)->run();
  return nullptr;
}

}  // namespace

void run_pieces_on_threads(std::size_t count, std::size_t grain, PieceFn piece, void* body) {
  Pieces pieces{count, grain, piece, body};
  std::size_t helpers = std::min(worker_count(), (count + grain - 1) / grain) - 1;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, worker_stack_size);
  std::vector<pthread_t> threads;
  for (std::size_t i = 0; i < helpers; ++i) {
    pthread_t thread;
    if (pthread_create(&thread, &attr, run_helper, &pieces) != 0) break;  // fewer helpers still finish the work
    threads.push_back(thread);
  }
  pthread_attr_destroy(&attr);
  pieces.run();
  for (pthread_t thread : threads) pthread_join(thread, nullptr);
  if (pieces.failure) std::rethrow_exception(pieces.failure);
}

}  // namespace pool_detail

#endif

}  // namespace zem
