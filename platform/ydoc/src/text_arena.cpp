#include "platform/ydoc/src/text_arena.hpp"

#include <cstring>

namespace zem::ydoc::detail {

uint64_t TextArena::store(std::string_view text) {
  if (text.empty()) return 0;
  char* at;
  uint64_t position;
  if (text.size() > kBlockBytes / 4) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
    at = blocks_.back().get();
    position = uint64_t(blocks_.size() - 1) << kOffsetBits;
  } else {
    if (current_used_ + text.size() > kBlockBytes) {
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
      current_ = blocks_.size() - 1;
      current_used_ = 0;
    }
    at = blocks_[current_].get() + current_used_;
    position = uint64_t(current_) << kOffsetBits | current_used_;
    current_used_ += text.size();
  }
  std::memcpy(at, text.data(), text.size());
  return position;
}

}  // namespace zem::ydoc::detail
