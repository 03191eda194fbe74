#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/base/src/spin_wait.hpp"

namespace zem {

// An unbounded first-in-first-out channel with many senders and one receiver.
// The receiver sees the channel disconnected once every sender is gone and no
// message is left; a sender sees its send refused once the receiver is gone.
namespace channel_detail {

template <class T>
struct State {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<T> queue;
  // Mirrors the queue's size and the sender count so that the receiver can
  // spin without the lock.
  std::atomic<std::size_t> queued{0};
  std::atomic<std::size_t> senders{1};
  bool receiver_alive = true;
  bool receiver_blocked = false;
};

}  // namespace channel_detail

template <class T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}
  Sender(const Sender& other) : state_(other.state_) {
    if (state_) state_->senders.fetch_add(1, std::memory_order_relaxed);
  }
  Sender(Sender&& other) noexcept = default;
  Sender& operator=(const Sender&) = delete;
  Sender& operator=(Sender&& other) noexcept {
    if (this != &other) {
      release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Sender() { release(); }

  // False when the receiver is gone; the message is then dropped.
  bool send(T message) const {
    std::unique_lock lock(state_->mutex);
    if (!state_->receiver_alive) {
      lock.unlock();
      return false;
    }
    state_->queue.push_back(std::move(message));
    state_->queued.fetch_add(1, std::memory_order_release);
    bool wake = state_->receiver_blocked;
    lock.unlock();
    if (wake) state_->arrived.notify_one();
    return true;
  }

 private:
  void release() noexcept {
    if (!state_) return;
    if (state_->senders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::unique_lock lock(state_->mutex);
      bool wake = state_->receiver_blocked;
      lock.unlock();
      if (wake) state_->arrived.notify_one();
    }
    state_.reset();
  }

  std::shared_ptr<channel_detail::State<T>> state_;
};

template <class T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&&) = delete;
  Receiver(const Receiver&) = delete;

  // Drops the messages still queued, outside the lock: dropping one may drop
  // a sender of this very channel.
  ~Receiver() {
    if (!state_) return;
    std::deque<T> dropped;
    {
      std::lock_guard lock(state_->mutex);
      state_->receiver_alive = false;
      dropped.swap(state_->queue);
      state_->queued.store(0, std::memory_order_relaxed);
    }
  }

  // The next message, or nothing once the channel is disconnected.
  std::optional<T> receive() {
    auto& s = *state_;
    spin_until([&s] {
      return s.queued.load(std::memory_order_acquire) > 0 || s.senders.load(std::memory_order_acquire) == 0;
    });
    std::unique_lock lock(s.mutex);
    while (s.queue.empty() && s.senders.load(std::memory_order_acquire) > 0) {
      s.receiver_blocked = true;
      s.arrived.wait(lock);
      s.receiver_blocked = false;
    }
    if (s.queue.empty()) return std::nullopt;
    std::optional<T> message(std::move(s.queue.front()));
    s.queue.pop_front();
    s.queued.fetch_sub(1, std::memory_order_relaxed);
    return message;
  }

 private:
  std::shared_ptr<channel_detail::State<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
  auto state = std::make_shared<channel_detail::State<T>>();
  return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace zem
