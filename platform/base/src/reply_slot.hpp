#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/base/src/spin_wait.hpp"

namespace zem {

// A one-shot channel of capacity one: the sender delivers at most one value;
// a sender dropped without delivering closes the slot empty, which the
// receiver sees as no value.
namespace reply_detail {

enum class Status { pending, delivered, closed };

template <class T>
struct State {
  std::mutex mutex;
  std::condition_variable settled;
  std::atomic<Status> status{Status::pending};
  std::optional<T> value;
  bool receiver_blocked = false;

  void settle(Status outcome) {
    std::unique_lock lock(mutex);
    status.store(outcome, std::memory_order_release);
    bool wake = receiver_blocked;
    lock.unlock();
    if (wake) settled.notify_one();
  }
};

}  // namespace reply_detail

template <class T>
class ReplySender {
 public:
  explicit ReplySender(std::shared_ptr<reply_detail::State<T>> state) : state_(std::move(state)) {}
  ReplySender(ReplySender&&) noexcept = default;
  ReplySender& operator=(ReplySender&&) = delete;
  ReplySender(const ReplySender&) = delete;
  ~ReplySender() {
    if (state_) state_->settle(reply_detail::Status::closed);
  }

  // If the receiver is gone, the value simply goes with the shared state.
  void send(T value) && {
    auto state = std::move(state_);
    state->value.emplace(std::move(value));
    state->settle(reply_detail::Status::delivered);
  }

 private:
  std::shared_ptr<reply_detail::State<T>> state_;
};

template <class T>
class ReplyReceiver {
 public:
  explicit ReplyReceiver(std::shared_ptr<reply_detail::State<T>> state) : state_(std::move(state)) {}

  // The delivered value, or nothing when the sender went without delivering.
  std::optional<T> receive() && {
    auto& s = *state_;
    auto settled = [&s] { return s.status.load(std::memory_order_acquire) != reply_detail::Status::pending; };
    if (!spin_until(settled)) {
      std::unique_lock lock(s.mutex);
      while (!settled()) {
        s.receiver_blocked = true;
        s.settled.wait(lock);
        s.receiver_blocked = false;
      }
    }
    if (s.status.load(std::memory_order_acquire) == reply_detail::Status::closed) return std::nullopt;
    return std::move(s.value);
  }

 private:
  std::shared_ptr<reply_detail::State<T>> state_;
};

template <class T>
std::pair<ReplySender<T>, ReplyReceiver<T>> make_reply_slot() {
  auto state = std::make_shared<reply_detail::State<T>>();
  return {ReplySender<T>(state), ReplyReceiver<T>(state)};
}

}  // namespace zem
