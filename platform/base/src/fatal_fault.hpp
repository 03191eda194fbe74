#pragma once

#include <string>
#include <utility>

namespace zem {

// A broken internal invariant. Deliberately not derived from std::exception:
// only the engine thread's top and the Python boundary may catch it.
class FatalFault {
 public:
  explicit FatalFault(std::string message) : message_(std::move(message)) {}
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

[[noreturn]] void fatal(std::string message);

}  // namespace zem
