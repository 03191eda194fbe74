#include "platform/base/src/reply_slot.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace zem {
namespace {

TEST(ReplySlot, HandsOverTheValueAcrossThreads) {
  for (auto delay : {std::chrono::milliseconds(0), std::chrono::milliseconds(20)}) {
    auto [sender, receiver] = make_reply_slot<std::string>();
    std::thread engine([s = std::move(sender), delay]() mutable {
      std::this_thread::sleep_for(delay);
      std::move(s).send("done");
    });
    EXPECT_EQ(std::move(receiver).receive(), "done");
    engine.join();
  }
}

TEST(ReplySlot, ClosesEmptyWhenTheSenderGoesWithoutAValue) {
  for (auto delay : {std::chrono::milliseconds(0), std::chrono::milliseconds(20)}) {
    auto [sender, receiver] = make_reply_slot<int>();
    std::thread engine([s = std::move(sender), delay]() mutable {
      std::this_thread::sleep_for(delay);
      auto gone = std::move(s);
    });
    EXPECT_EQ(std::move(receiver).receive(), std::nullopt);
    engine.join();
  }
}

TEST(ReplySlot, SendingToAGoneReceiverKeepsTheSenderSafe) {
  auto [sender, receiver] = make_reply_slot<int>();
  { auto gone = std::move(receiver); }
  std::move(sender).send(3);
}

}  // namespace
}  // namespace zem
