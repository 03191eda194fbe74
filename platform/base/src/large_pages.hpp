#pragma once

// An allocator for large tables (the document's items, the graph's arrays and
// hash tables): blocks of 2 MiB and more are aligned to large pages and marked
// for them, so that random lookups in tables of millions of entries miss the
// TLB far less often and first touches fault once per large page instead of
// once per 4 KiB. Smaller blocks come from the ordinary heap.

#include <cstddef>
#include <new>

namespace zem {

void* allocate_large_pages(std::size_t bytes);
void release_large_pages(void* block, std::size_t bytes);

template <class T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) {}  // NOLINT: rebinding
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate_large_pages(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { release_large_pages(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace zem
