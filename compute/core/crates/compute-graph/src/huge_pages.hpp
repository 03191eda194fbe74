#pragma once

// Large pages under the graph's big tables and arrays: they are filled at
// random or all at once, and faulting them in 4 KiB at a time costs more
// than the writes themselves.

#include <cstddef>
#include <new>
#include <vector>

namespace zem::graph {

// Asks the kernel for large pages over the whole 2 MiB pages inside the
// block; only a hint.
void advise_huge_pages(void* block, std::size_t bytes);

// Gives big arrays a 2 MiB-aligned block with large pages advised; small
// ones come from the ordinary heap.
template <class T>
struct HugePageAllocator {
  using value_type = T;
  static constexpr std::size_t kHugePage = std::size_t(2) << 20;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  static std::align_val_t alignment(std::size_t n) {
    return std::align_val_t(n * sizeof(T) >= 2 * kHugePage ? kHugePage : alignof(T));
  }
  T* allocate(std::size_t n) {
    void* block = ::operator new(n * sizeof(T), alignment(n));
    if (n * sizeof(T) >= 2 * kHugePage) advise_huge_pages(block, n * sizeof(T));
    return static_cast<T*>(block);
  }
  void deallocate(T* p, std::size_t n) { ::operator delete(p, n * sizeof(T), alignment(n)); }

  template <class U>
  friend bool operator==(const HugePageAllocator&, const HugePageAllocator<U>&) {
    return true;
  }
};

// An array indexed by node number.
template <class T>
using NodeArray = std::vector<T, HugePageAllocator<T>>;

}  // namespace zem::graph
