#pragma once

// Big tables come with their pages already touched, by the
// worker pool: a table filled from one thread would otherwise take every
// first touch of its memory, each a fault and a cleared page, on that
// thread, which can cost as much as the filling itself.

#include <cstddef>
#include <vector>

#include "platform/base/src/large_pages.hpp"
#include "platform/base/src/worker_pool.hpp"

namespace zem {

inline void* allocate_prefaulted(std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  constexpr std::size_t kFromBytes = std::size_t(8) << 20;
  auto* block = static_cast<volatile char*>(allocate_large_pages(bytes));
  if (bytes >= kFromBytes) {
    parallel_for(bytes / kPage, 512, [&](std::size_t begin, std::size_t end) {
      for (std::size_t page = begin; page < end; ++page) block[page * kPage] = 0;
    });
  }
  return const_cast<char*>(block);
}

template <class T>
struct PrefaultedAllocator : LargePageAllocator<T> {
  PrefaultedAllocator() = default;
  template <class U>
  PrefaultedAllocator(const PrefaultedAllocator<U>&) {}  // NOLINT: rebinding
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate_prefaulted(n * sizeof(T)));
  }
};

// An array filled all at once, on large pages touched in advance.
template <class T>
using BigArray = std::vector<T, PrefaultedAllocator<T>>;

}  // namespace zem
