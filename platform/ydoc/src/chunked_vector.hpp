#pragma once

// An append-only array in chunks that double in size: growing never moves
// what it holds, so a document of millions of items grows without copying
// them or holding the old and the new array at once, and a small document
// stays small.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/src/large_pages.hpp"

namespace zem::ydoc::detail {

template <class T>
class ChunkedVector {
 public:
  using value_type = T;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) {
    auto [chunk, at] = locate(i);
    return chunks_[chunk][at];
  }
  const T& operator[](size_t i) const {
    auto [chunk, at] = locate(i);
    return chunks_[chunk][at];
  }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == limit_) {
      const size_t chunk = chunks_.empty() ? kFirst : kFirst << (chunks_.size() - 1);
      chunks_.emplace_back().reserve(chunk);
      limit_ += chunk;
    }
    ++size_;
    return chunks_.back().emplace_back(std::forward<Args>(args)...);
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }

 private:
  // Chunk 0 holds the first kFirst elements, chunk k > 0 the next kFirst << (k - 1).
  static constexpr size_t kFirstShift = 8;
  static constexpr size_t kFirst = size_t(1) << kFirstShift;

  static std::pair<size_t, size_t> locate(size_t i) {
    const size_t chunk = std::bit_width(i >> kFirstShift);
    return {chunk, chunk == 0 ? i : i - (kFirst << (chunk - 1))};
  }

  std::vector<std::vector<T, LargePageAllocator<T>>> chunks_;
  size_t size_ = 0;
  size_t limit_ = 0;  // what the chunks hold in all
};

}  // namespace zem::ydoc::detail
