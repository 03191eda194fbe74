#include "platform/base/src/channel.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace zem {
namespace {

TEST(Channel, DeliversEachSendersMessagesInTheirOrder) {
  auto [sender, receiver] = make_channel<int>();
  constexpr int per_sender = 20000;
  std::vector<std::thread> threads;
  for (int origin = 0; origin < 2; ++origin) {
    threads.emplace_back([origin, copy = sender] {
      for (int i = 0; i < per_sender; ++i) copy.send(origin * per_sender + i);
    });
  }
  { auto gone = std::move(sender); }
  int next[2] = {0, 0};
  int received = 0;
  while (auto message = receiver.receive()) {
    int origin = *message / per_sender;
    ASSERT_EQ(*message % per_sender, next[origin]);
    ++next[origin];
    ++received;
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(received, 2 * per_sender);
}

TEST(Channel, DisconnectsOnlyAfterTheLastSenderAndTheLastMessage) {
  auto [sender, receiver] = make_channel<int>();
  auto second = sender;
  sender.send(1);
  { auto gone = std::move(sender); }
  second.send(2);
  { auto gone = std::move(second); }
  EXPECT_EQ(receiver.receive(), 1);
  EXPECT_EQ(receiver.receive(), 2);
  EXPECT_EQ(receiver.receive(), std::nullopt);
}

TEST(Channel, WakesABlockedReceiver) {
  auto [sender, receiver] = make_channel<int>();
  std::thread late([s = std::move(sender)] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    s.send(7);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  EXPECT_EQ(receiver.receive(), 7);
  EXPECT_EQ(receiver.receive(), std::nullopt);
  late.join();
}

TEST(Channel, RefusesSendsAndDropsQueuedMessagesOnceTheReceiverIsGone) {
  auto [sender, receiver] = make_channel<std::shared_ptr<int>>();
  auto queued = std::make_shared<int>(1);
  sender.send(queued);
  { auto gone = std::move(receiver); }
  EXPECT_EQ(queued.use_count(), 1);
  auto refused = std::make_shared<int>(2);
  EXPECT_FALSE(sender.send(refused));
  EXPECT_EQ(refused.use_count(), 1);
}

}  // namespace
}  // namespace zem
