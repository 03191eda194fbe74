#include "platform/base/src/log_line.hpp"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace zem {

namespace {

void write_all(const char* data, std::size_t size) noexcept {
  while (size > 0) {
    ssize_t written = ::write(STDERR_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void log_line(std::string_view line) noexcept {
  try {
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    write_all(text.data(), text.size());
  } catch (...) {
    // Out of memory: two writes are better than none.
    write_all(line.data(), line.size());
    write_all("\n", 1);
  }
}

}  // namespace zem
