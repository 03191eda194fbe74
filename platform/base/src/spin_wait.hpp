#pragma once

#include <chrono>

namespace zem {

// How long a waiter spins before it blocks: long enough to bridge the gap
// between two back-to-back calls, short enough that an idle thread costs no CPU.
inline constexpr std::chrono::nanoseconds spin_budget{10'000};

inline void cpu_relax() noexcept {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Spins until ready() holds or the budget is spent; says whether it holds.
template <class Ready>
bool spin_until(Ready&& ready) noexcept {
  auto deadline = std::chrono::steady_clock::now() + spin_budget;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (ready()) return true;
      cpu_relax();
    }
    if (std::chrono::steady_clock::now() >= deadline) return ready();
  }
}

}  // namespace zem
