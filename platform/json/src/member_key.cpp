#include "platform/json/src/member_key.hpp"

#include <algorithm>

#include "platform/base/src/string_escape.hpp"

namespace zem::json {

MemberKey::MemberKey(std::string_view key) {
  text_ = ",";
  append_quoted(text_, key);
  text_ += ':';
  size_ = text_.size();
  text_.append(kPadding, '\0');
  for (const bool comma : {false, true}) {
    // Byte by byte, so that the words match the text's own loads on any machine.
    char bytes[kPadding] = {};
    char masks[kPadding] = {};
    const std::size_t size = std::min(this->size(comma), kPadding);
    std::memcpy(bytes, data(comma), size);
    std::memset(masks, 0xFF, size);
    Words& words = words_[comma];
    words.bytes[0] = load(bytes);
    words.bytes[1] = load(bytes + 8);
    words.masks[0] = load(masks);
    words.masks[1] = load(masks + 8);
  }
}

}  // namespace zem::json
