#include "platform/base/src/worker_pool.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zem {
namespace {

std::size_t current_stack_size() {
  pthread_attr_t attr;
  pthread_getattr_np(pthread_self(), &attr);
  std::size_t size = 0;
  pthread_attr_getstacksize(&attr, &size);
  pthread_attr_destroy(&attr);
  return size;
}

TEST(WorkerPool, PoolThreadsRunWithTheEngineStackSize) {
  auto caller = std::this_thread::get_id();
  std::mutex mutex;
  std::vector<std::size_t> worker_stacks;
  parallel_for(4096, 1, [&](std::size_t, std::size_t) {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (std::this_thread::get_id() == caller) return;
    std::size_t size = current_stack_size();
    std::lock_guard lock(mutex);
    worker_stacks.push_back(size);
  });
  if (worker_count() > 1) {
    ASSERT_FALSE(worker_stacks.empty());
  }
  for (std::size_t size : worker_stacks) EXPECT_GE(size, worker_stack_size);
}

TEST(WorkerPool, MapKeepsIndexOrderWhateverTheSplit) {
  for (std::size_t grain : {1, 7, 1000}) {
    auto squares = parallel_map(2500, grain, [](std::size_t i) { return i * i; });
    ASSERT_EQ(squares.size(), 2500u);
    for (std::size_t i = 0; i < squares.size(); ++i) ASSERT_EQ(squares[i], i * i);
  }
  EXPECT_TRUE(parallel_map(0, 1, [](std::size_t i) { return i; }).empty());
}

TEST(WorkerPool, CountsOnlyTheProcessorsThisProcessMayUse) {
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_EQ(worker_count(), std::size_t(CPU_COUNT(&set)));
}

TEST(WorkerPool, AnExceptionInAPieceReachesTheCaller) {
  EXPECT_THROW(parallel_for(1000, 1,
                            [](std::size_t begin, std::size_t) {
                              if (begin == 500) throw std::runtime_error("piece failed");
                            }),
               std::runtime_error);
}

}  // namespace
}  // namespace zem
