#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "compute/api/bridge/src/engine_thread.hpp"
#include "platform/base/src/reply_slot.hpp"

namespace zem {

// Runs op on the engine thread and waits for its reply. Nothing comes back
// when the engine is gone: the request was refused, or its task was dropped
// unrun or stopped on a fatal fault.
template <class State, class Op>
auto call_engine(const RequestSender<State>& requests, Op op) -> std::optional<std::invoke_result_t<Op&, State&>> {
  using Reply = std::invoke_result_t<Op&, State&>;
  auto [reply, receiver] = make_reply_slot<Reply>();
  bool sent = requests.send([op = std::move(op), reply = std::move(reply)](State& state) mutable {
    std::move(reply).send(op(state));
  });
  if (!sent) return std::nullopt;
  return std::move(receiver).receive();
}

}  // namespace zem
