#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>

namespace zem {

// An error reported by the operating system, written "{} (os error {})".
struct SystemError {
  int code;
};

std::string describe(SystemError error);

// Starts a detached thread with the given name (at most 15 bytes) and stack
// size. When the start is refused, the body is dropped on the calling thread.
std::expected<void, SystemError> spawn_detached_thread(const std::string& name, std::size_t stack_size,
                                                       std::move_only_function<void() noexcept> body);

// Bytes of the calling thread's stack left below the caller's frame; the
// stack's bounds are read once per thread (unknown bounds give SIZE_MAX).
std::size_t stack_bytes_left();

}  // namespace zem
