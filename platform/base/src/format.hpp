#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <utility>

namespace zem {

// Appends a {fmt} template filled with its arguments to `out`. Doubles must
// arrive already formatted (number_text.hpp): {fmt}'s own double layout is not ours.
template <class... Args>
void append_format(std::string& out, fmt::format_string<Args...> format, Args&&... args) {
  fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
}

}  // namespace zem
