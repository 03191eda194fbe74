#pragma once

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace zem {

// Writes one line to the standard error stream in a single write, so lines
// from different threads never interleave. The engine's only output.
void log_line(std::string_view line) noexcept;

template <class... Args>
void log_line(fmt::format_string<Args...> format, Args&&... args) noexcept {
  try {
    log_line(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
  } catch (...) {
    log_line(std::string_view("(log line could not be formatted)"));
  }
}

}  // namespace zem
