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

// Touches the pages of allocated storage that nothing lives in yet, on the
// pool; small blocks are left to their first use.
inline void prefault_storage(void* storage, std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  constexpr std::size_t kFromBytes = std::size_t(8) << 20;
  if (bytes < kFromBytes) return;
  auto* block = static_cast<volatile char*>(storage);
  parallel_for(bytes / kPage, 512, [&](std::size_t begin, std::size_t end) {
    for (std::size_t page = begin; page < end; ++page) block[page * kPage] = 0;
  });
}

inline void* allocate_prefaulted(std::size_t bytes) {
  void* block = allocate_large_pages(bytes);
  prefault_storage(block, bytes);
  return block;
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
