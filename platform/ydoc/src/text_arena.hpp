#pragma once

// Texts stored once and never moved: in blocks of a fixed size, a long text
// in a block of its own. A position names a text together with its length.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zem::ydoc::detail {

class TextArena {
 public:
  uint64_t store(std::string_view text);
  std::string_view at(uint64_t position, size_t length) const {
    if (length == 0) return {};
    return {blocks_[position >> kOffsetBits].get() + (position & kOffsetMask), length};
  }

 private:
  static constexpr size_t kBlockBytes = size_t(1) << 20;
  static constexpr unsigned kOffsetBits = 32;
  static constexpr uint64_t kOffsetMask = (uint64_t(1) << kOffsetBits) - 1;

  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t current_ = 0;                 // the block short texts go to
  size_t current_used_ = kBlockBytes;  // bytes taken of it
};

}  // namespace zem::ydoc::detail
