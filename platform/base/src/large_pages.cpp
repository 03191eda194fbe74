#include "platform/base/src/large_pages.hpp"

#include <sys/mman.h>

#include <cstdlib>

namespace zem {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

bool large(std::size_t bytes) { return bytes >= kLargePage; }

}  // namespace

void* allocate_large_pages(std::size_t bytes) {
  if (!large(bytes)) return ::operator new(bytes);
  const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* block = std::aligned_alloc(kLargePage, rounded);
  if (!block) throw std::bad_alloc();
  // Only advice: without large pages the block works the same.
  madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}

void release_large_pages(void* block, std::size_t bytes) {
  if (!large(bytes)) {
    ::operator delete(block, bytes);
    return;
  }
  std::free(block);
}

}  // namespace zem
