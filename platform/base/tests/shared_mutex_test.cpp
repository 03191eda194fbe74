#include "platform/base/src/shared_mutex.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <thread>

namespace zem {
namespace {

TEST(SharedMutex, AWaitingWriterKeepsOutReadersThatComeAfterIt) {
  SharedMutex mutex;
  mutex.lock_shared();
  std::atomic<bool> wrote{false};
  std::thread writer([&] {
    std::lock_guard lock(mutex);
    wrote = true;
  });
  // Once the writer waits, a new read is refused; a lock that lets readers
  // in ahead of a waiting writer never refuses one here.
  bool refused = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!refused && std::chrono::steady_clock::now() < deadline) {
    if (mutex.try_lock_shared()) {
      mutex.unlock_shared();
      std::this_thread::yield();
    } else {
      refused = true;
    }
  }
  EXPECT_TRUE(refused);
  EXPECT_FALSE(wrote);
  mutex.unlock_shared();
  writer.join();
  EXPECT_TRUE(wrote);
  std::shared_lock reader(mutex);
  EXPECT_FALSE(mutex.try_lock());
}

}  // namespace
}  // namespace zem
