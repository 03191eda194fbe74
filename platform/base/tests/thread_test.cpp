#include "platform/base/src/thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>
#include <future>
#include <memory>

namespace zem {
namespace {

TEST(DetachedThread, RunsDetachedWithItsNameAndStackSize) {
  std::promise<void> spawned;
  std::promise<std::tuple<std::string, std::size_t, int>> seen;
  auto body = [&seen, go = spawned.get_future()]() mutable noexcept {
    go.wait();  // until the spawner has let go of the thread
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    std::size_t stack = 0;
    int detach = 0;
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_getdetachstate(&attr, &detach);
    pthread_attr_destroy(&attr);
    seen.set_value({name, stack, detach});
  };
  auto result = spawn_detached_thread("compute-engine", std::size_t{16} << 20, std::move(body));
  ASSERT_TRUE(result.has_value());
  spawned.set_value();
  auto [name, stack, detach] = seen.get_future().get();
  EXPECT_EQ(name, "compute-engine");
  EXPECT_GE(stack, std::size_t{16} << 20);
  EXPECT_EQ(detach, PTHREAD_CREATE_DETACHED);
}

TEST(DetachedThread, ARefusedStartReportsTheSystemErrorAndDropsTheBody) {
  auto owned = std::make_shared<int>(0);
  auto result = spawn_detached_thread("refused", std::size_t{1} << 62, [owned]() noexcept {});
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().code, 0);
  EXPECT_EQ(owned.use_count(), 1);
}

TEST(DetachedThread, DescribesSystemErrorsWithTheirCode) {
  EXPECT_EQ(describe(SystemError{EAGAIN}), "Resource temporarily unavailable (os error 11)");
}

}  // namespace
}  // namespace zem
