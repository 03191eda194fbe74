#pragma once

// A long list read from text is gathered in fixed-size blocks and then moved
// once into a list of exactly its length. Growing the list by doubling would
// touch about twice as much fresh memory, and first touches of fresh pages
// cost more than reading the elements into them.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace zem::json {

template <class T>
class ListBlocks {
 public:
  // Short lists take their elements straight and never allocate a block.
  static constexpr std::size_t kDirect = std::max<std::size_t>(1, (std::size_t(16) << 10) / sizeof(T));
  static constexpr std::size_t kBlock = std::max<std::size_t>(1, (std::size_t(64) << 10) / sizeof(T));

  // Where the list's next element is read.
  T& next(std::vector<T>& list) {
    if (list.size() < kDirect) return list.emplace_back();
    if (blocks_.empty() || used_ == kBlock) {
      blocks_.push_back(std::make_unique<T[]>(kBlock));
      used_ = 0;
    }
    ++count_;
    return blocks_.back()[used_++];
  }

  // Appends the gathered elements to the list, freeing each block once moved;
  // called once, when the list ends.
  void move_into(std::vector<T>& list) {
    if (blocks_.empty()) return;
    list.reserve(list.size() + count_);
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      T* first = blocks_[b].get();
      std::move(first, first + (b + 1 < blocks_.size() ? kBlock : used_), std::back_inserter(list));
      blocks_[b].reset();
    }
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t used_ = 0;
  std::size_t count_ = 0;
};

}  // namespace zem::json
