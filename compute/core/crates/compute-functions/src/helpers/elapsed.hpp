#pragma once

// Running time of the iterative searches, in whole milliseconds.

#include <chrono>
#include <cstdint>

namespace zem::fn {

// 0 when `start` lies ahead; wraps after about 49.7 days.
inline std::uint32_t elapsed_ms(std::chrono::steady_clock::time_point start) {
  const auto now = std::chrono::steady_clock::now();
  if (now < start) return 0;
  const auto d = now - start;
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(d);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d - s);
  return std::uint32_t(std::uint64_t(s.count()) * 1000u + std::uint64_t(ns.count()) / 1'000'000u);
}

}  // namespace zem::fn
