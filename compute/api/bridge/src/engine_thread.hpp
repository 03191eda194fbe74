#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "compute/api/bridge/src/bridge_error.hpp"
#include "platform/base/src/channel.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/log_line.hpp"
#include "platform/base/src/thread.hpp"

namespace zem {

inline constexpr const char* engine_thread_name = "compute-engine";
inline constexpr std::size_t engine_stack_size = std::size_t{16} << 20;

// A one-shot job with exclusive access to the engine state. It owns the
// call's converted arguments and the sending end of the call's reply slot.
// Taking a reference wrapper lets code that only passes tasks on see the
// state's type incomplete.
template <class State>
using EngineTask = std::move_only_function<void(std::reference_wrapper<State>)>;

// A message on the request channel; one without a task is the stop message.
template <class State>
using EngineMessage = std::optional<EngineTask<State>>;

// The sending end of an engine's request channel. Dropping it first sends
// the stop message (a refused send is ignored), so the engine thread ends
// after the requests queued before.
template <class State>
class RequestSender {
 public:
  explicit RequestSender(Sender<EngineMessage<State>> sender) : sender_(std::move(sender)) {}
  RequestSender(RequestSender&& other) noexcept : sender_(std::exchange(other.sender_, std::nullopt)) {}
  RequestSender& operator=(RequestSender&&) = delete;
  ~RequestSender() {
    if (!sender_) return;
    try {
      sender_->send(std::nullopt);
    } catch (...) {
      // Without memory for the stop message, dropping the sender still ends
      // the thread once the channel is drained.
    }
  }

  // False when the engine thread is gone; the task is then dropped.
  bool send(EngineTask<State> task) const { return sender_->send(std::move(task)); }

 private:
  std::optional<Sender<EngineMessage<State>>> sender_;
};

// The thread's body: runs the tasks one at a time in the order sent, until
// the stop message or the disconnect. A task that stops with a fatal fault
// ends the thread: its reply goes unsent, so its caller sees the engine gone,
// and so does every later caller.
template <class State>
void run_engine_loop(Receiver<EngineMessage<State>> receiver_arg, std::unique_ptr<State> state_arg) noexcept {
  // Declared in this order so that the receiver is dropped before the state.
  std::unique_ptr<State> state = std::move(state_arg);
  Receiver<EngineMessage<State>> receiver = std::move(receiver_arg);
  try {
    while (auto message = receiver.receive()) {
      if (!*message) return;
      (**message)(*state);
    }
  } catch (const FatalFault& fault) {
    log_line("compute-engine: request stopped on a fatal fault: {}", fault.message());
  } catch (const std::exception& error) {
    log_line("compute-engine: request stopped on a fatal fault: {}", error.what());
  } catch (...) {
    log_line("compute-engine: request stopped on a fatal fault of unknown kind");
  }
}

// Moves the state into a new detached "compute-engine" thread and returns
// the sender of its request channel.
template <class State>
std::expected<RequestSender<State>, BridgeError> spawn_engine_thread(State state) {
  auto [sender, receiver] = make_channel<EngineMessage<State>>();
  auto owned = std::make_unique<State>(std::move(state));
  auto started = spawn_detached_thread(
      engine_thread_name, engine_stack_size,
      [receiver = std::move(receiver), owned = std::move(owned)]() mutable noexcept {
        run_engine_loop<State>(std::move(receiver), std::move(owned));
      });
  if (!started) return std::unexpected(BridgeError{BridgeError::ThreadSpawn{started.error()}});
  return RequestSender<State>(std::move(sender));
}

// What a ComputeEngine object keeps: its engine's request sender and the
// lifecycle text, present until taken.
template <class State>
struct EngineHandle {
  RequestSender<State> requests;
  std::optional<std::string> lifecycle_result;
};

// The last steps of every construction: the state moves into its thread and
// the handle keeps the thread's sender and the lifecycle text.
template <class State>
std::expected<EngineHandle<State>, BridgeError> start_engine(State state, std::string lifecycle_result) {
  auto requests = spawn_engine_thread(std::move(state));
  if (!requests) return std::unexpected(std::move(requests.error()));
  return EngineHandle<State>{std::move(*requests), std::move(lifecycle_result)};
}

// Moves the lifecycle text out: present the first time, absent afterwards.
// The engine thread is not involved.
template <class State>
std::optional<std::string> take_lifecycle_result(EngineHandle<State>& handle) {
  return std::exchange(handle.lifecycle_result, std::nullopt);
}

}  // namespace zem
