#include "platform/base/src/thread.hpp"

#include <pthread.h>

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <system_error>
#include <utility>

namespace zem {

namespace {

void* run_thread(void* raw) noexcept {
  std::unique_ptr<std::move_only_function<void() noexcept>> body(
      static_cast<std::move_only_function<void() noexcept>*>(raw));
  (*body)();
  return nullptr;
}

// Owns a pthread attribute object for the duration of one start.
class ThreadAttributes {
 public:
  ThreadAttributes() { code_ = pthread_attr_init(&attr_); }
  ~ThreadAttributes() {
    if (code_ == 0) pthread_attr_destroy(&attr_);
  }
  int code() const { return code_; }
  pthread_attr_t* get() { return &attr_; }

 private:
  pthread_attr_t attr_;
  int code_;
};

}  // namespace

std::string describe(SystemError error) {
  return fmt::format("{} (os error {})", std::system_category().message(error.code), error.code);
}

std::expected<void, SystemError> spawn_detached_thread(const std::string& name, std::size_t stack_size,
                                                       std::move_only_function<void() noexcept> body) {
  ThreadAttributes attributes;
  if (attributes.code() != 0) return std::unexpected(SystemError{attributes.code()});
  if (int code = pthread_attr_setstacksize(attributes.get(), stack_size)) return std::unexpected(SystemError{code});
  auto start = std::make_unique<std::move_only_function<void() noexcept>>(std::move(body));
  pthread_t thread;
  if (int code = pthread_create(&thread, attributes.get(), run_thread, start.get())) {
    return std::unexpected(SystemError{code});
  }
  start.release();  // the new thread owns it now
  // Named while still joinable, so that the name is in place before the
  // caller goes on, however quickly the thread runs; then let go of.
  pthread_setname_np(thread, name.c_str());
  pthread_detach(thread);
  return {};
}

std::size_t stack_bytes_left() {
  thread_local const char* lowest = [] {
    pthread_attr_t attr;
    void* addr = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      pthread_attr_getstack(&attr, &addr, &size);
      pthread_attr_destroy(&attr);
    }
    return static_cast<const char*>(addr);
  }();
  const char* here = static_cast<const char*>(__builtin_frame_address(0));
  if (lowest == nullptr) return SIZE_MAX;
  return here > lowest ? std::size_t(here - lowest) : 0;
}

}  // namespace zem
