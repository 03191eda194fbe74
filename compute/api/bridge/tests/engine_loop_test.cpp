#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "compute/api/bridge/src/engine_call.hpp"
#include "compute/api/bridge/src/engine_thread.hpp"

namespace zem {
namespace {

// A state that records what ran on it and reports where it was dropped.
struct RecordingState {
  std::vector<int> ran;
  bool running = false;
  std::shared_ptr<std::promise<std::string>> dropped_on = std::make_shared<std::promise<std::string>>();

  RecordingState() = default;
  RecordingState(RecordingState&&) = default;
  ~RecordingState() {
    if (!dropped_on) return;
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    dropped_on->set_value(name);
  }
};

struct Engine {
  std::future<std::string> dropped_on;
  std::optional<RequestSender<RecordingState>> requests;
};

Engine start_engine() {
  RecordingState state;
  auto dropped_on = state.dropped_on->get_future();
  auto requests = spawn_engine_thread(std::move(state));
  EXPECT_TRUE(requests.has_value());
  return Engine{std::move(dropped_on), std::move(*requests)};
}

TEST(EngineLoop, RunsRequestsFromTwoThreadsOneAtATimeInTheirOrder) {
  auto engine = start_engine();
  const auto& requests = *engine.requests;
  constexpr int per_thread = 2000;
  std::atomic<bool> overlapped = false;
  auto sender = [&](int origin) {
    for (int i = 0; i < per_thread; ++i) {
      auto done = call_engine(requests, [&, value = origin * per_thread + i](RecordingState& s) {
        if (s.running) overlapped = true;
        s.running = true;
        s.ran.push_back(value);
        s.running = false;
        return true;
      });
      ASSERT_EQ(done, true);
    }
  };
  std::thread first(sender, 0), second(sender, 1);
  first.join();
  second.join();
  auto ran = call_engine(requests, [](RecordingState& s) { return s.ran; });
  ASSERT_TRUE(ran.has_value());
  EXPECT_FALSE(overlapped);
  ASSERT_EQ(ran->size(), 2u * per_thread);
  int next[2] = {0, 0};
  for (int value : *ran) EXPECT_EQ(value % per_thread, next[value / per_thread]++);
}

TEST(EngineLoop, StopMessageEndsTheThreadAfterTheRequestsQueuedBefore) {
  auto engine = start_engine();
  auto ran_before = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < 3; ++i) engine.requests->send([ran_before](RecordingState&) { ++*ran_before; });
  engine.requests.reset();  // sends the stop message
  EXPECT_EQ(engine.dropped_on.get(), "compute-engine");
  EXPECT_EQ(*ran_before, 3);
}

TEST(EngineLoop, StopAsTheFirstMessageDropsTheStateOnTheEngineThread) {
  auto engine = start_engine();
  engine.requests.reset();
  EXPECT_EQ(engine.dropped_on.get(), "compute-engine");
}

TEST(EngineLoop, OnlyTheLastHolderOfAMovedSenderStopsTheEngine) {
  auto engine = start_engine();
  std::optional<RequestSender<RecordingState>> moved(std::move(*engine.requests));
  engine.requests.reset();
  EXPECT_EQ(call_engine(*moved, [](RecordingState&) { return 5; }), 5);
  moved.reset();
  EXPECT_EQ(engine.dropped_on.get(), "compute-engine");
}

TEST(EngineLoop, ATaskThatFaultsEndsTheThreadAndEveryLaterCallSeesTheEngineGone) {
  auto engine = start_engine();
  auto faulted = call_engine(*engine.requests, [](RecordingState&) -> int { fatal("broken invariant"); });
  EXPECT_EQ(faulted, std::nullopt);
  EXPECT_EQ(engine.dropped_on.get(), "compute-engine");
  auto later = call_engine(*engine.requests, [](RecordingState&) { return 1; });
  EXPECT_EQ(later, std::nullopt);
}

TEST(EngineLoop, AnyOtherExceptionInATaskIsAFatalFaultToo) {
  auto engine = start_engine();
  auto faulted = call_engine(*engine.requests, [](RecordingState&) -> int { throw std::bad_alloc(); });
  EXPECT_EQ(faulted, std::nullopt);
  EXPECT_EQ(engine.dropped_on.get(), "compute-engine");
}

}  // namespace
}  // namespace zem
