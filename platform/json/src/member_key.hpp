#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zem::json {

// A member's key as compact text holds it: `,"key":`, the comma left off for
// an object's first member. Readers compare the text with it and writers copy
// it sixteen bytes at a time, so it is kept with sixteen bytes of padding.
class MemberKey {
 public:
  static constexpr std::size_t kPadding = 16;

  MemberKey() = default;
  explicit MemberKey(std::string_view key);

  // The bytes, with or without the leading comma.
  std::size_t size(bool comma) const { return size_ - !comma; }

  // Whether the text at `p` begins with the key; `p` is not read past `end`.
  // Most keys that differ do so in their first eight bytes.
  [[gnu::always_inline]] bool starts(const char* p, const char* end, bool comma) const {
    const Words& words = words_[comma];
    const std::size_t size = this->size(comma);
    if (end - p < std::ptrdiff_t(kPadding)) return std::size_t(end - p) >= size && std::memcmp(p, data(comma), size) == 0;
    if ((load(p) ^ words.bytes[0]) & words.masks[0]) return false;
    if (size <= 8) return true;
    if ((load(p + 8) ^ words.bytes[1]) & words.masks[1]) return false;
    return size <= kPadding || std::memcmp(p + kPadding, data(comma) + kPadding, size - kPadding) == 0;
  }

  // Writes the key at `at`, which has room for size(comma) + kPadding bytes,
  // and returns its end.
  [[gnu::always_inline]] char* put(char* at, bool comma) const {
    const char* from = data(comma);
    const std::size_t size = this->size(comma);
    for (std::size_t i = 0; i < size; i += kPadding) std::memcpy(at + i, from + i, kPadding);
    return at + size;
  }

 private:
  struct Words {
    std::uint64_t bytes[2] = {};
    std::uint64_t masks[2] = {};
  };
  const char* data(bool comma) const { return text_.data() + !comma; }
  static std::uint64_t load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
  }

  std::string text_;  // `,"key":` and the padding
  std::size_t size_ = 0;
  Words words_[2];  // the first sixteen bytes without and with the comma
};

}  // namespace zem::json
