#include "platform/base/src/thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>
#include <future>

namespace zem {
namespace {

TEST(DetachedThread, RunsDetachedWithItsNameAndStackSize) {
  std::promise<std::tuple<std::string, std::size_t, int>> seen;
  auto result = spawn_detached_thread("compute-engine", std::size_t{16} << 20, [&seen]() noexcept {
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
  });
  ASSERT_TRUE(result.has_value());
  auto [name, stack, detach] = seen.get_future().get();
  EXPECT_EQ(name, "compute-engine");
  EXPECT_GE(stack, std::size_t{16} << 20);
  EXPECT_EQ(detach, PTHREAD_CREATE_DETACHED);
}

TEST(DetachedThread, DescribesSystemErrorsWithTheirCode) {
  EXPECT_EQ(describe(SystemError{EAGAIN}), "Resource temporarily unavailable (os error 11)");
}

}  // namespace
}  // namespace zem
